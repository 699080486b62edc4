#include "refinance/refusal_text.h"

#include "tax_credit/credit_text.h"

namespace polvenka::refinance {

namespace {

struct Words {
    const char* english;
    const char* japanese;
};

// What a schedule's own refusal means for the loan it concerns.
Words scheduleWords(schedule::Problem::Kind kind) {
    using K = schedule::Problem::Kind;
    switch (kind) {
        case K::Dates:
            return {"its start month or bonus months are not months",
                    "返済開始月かボーナス月が月ではありません"};
        case K::Term:
            return {"its term is not from 1 to 99 years", "期間が1年から99年までではありません"};
        case K::RateDate:
            return {"a rate row is before the first monthly instalment or after the last",
                    "金利の行が初回の前か最終回の後にあります"};
        case K::RateTwice:
            return {"two rate rows start at the same instalment",
                    "金利の行が2つ同じ回から始まります"};
        case K::PrepaymentAmount:
        case K::PrepaymentDate:
        case K::PrepaymentTooSmall:
        case K::NoPrincipal:
        case K::BonusShare:
        case K::MonthlyShare:
        case K::Recurring:
            return {"a prepayment row does not fit the loan", "繰上げ返済の行がローンに合いません"};
        case K::OutOfRange:
        case K::None:
            break;
    }
    return {"its figures are beyond what an amount can hold", "金額が扱える範囲を超えます"};
}

Words costWords(costs::Problem::Kind kind) {
    using K = costs::Problem::Kind;
    switch (kind) {
        case K::StampTaxBand:
            return {"the stamp-tax table has no band for the new loan",
                    "印紙税の表に新しい借入額の区分がありません"};
        case K::InsuranceDates:
            return {"the insurance add-on's instalments are not within the new loan's term",
                    "団信の特約の開始回・終了回が新しいローンの期間内ではありません"};
        case K::RateAboveAll:
            return {"the new rate with its add-ons is above 100 %",
                    "上乗せを含めた新しい金利が100%を超えます"};
        case K::OutOfRange:
        case K::None:
            break;
    }
    return {"the costs are beyond what an amount can hold", "諸費用が金額の扱える範囲を超えます"};
}

std::string say(const Refusal& r, bool japanese) {
    auto pick = [japanese](Words w) { return std::string(japanese ? w.japanese : w.english); };
    switch (r.kind) {
        case Refusal::Kind::After:
            return pick({"the instalments paid are not from 1 to before the current loan's last",
                         "返済済みの回数が1から現在のローンの最終回の前までではありません"});
        case Refusal::Kind::Balance:
            return pick({"the balance is not an amount from 1 to 99,999,999,999 yen",
                         "残高が1円から99,999,999,999円までではありません"});
        case Refusal::Kind::MonthsLeft:
            return pick({"the months left are not from 1 to 1,188 (99 years)",
                         "残りの回数が1から1,188（99年）までではありません"});
        case Refusal::Kind::Payment:
            return pick({"the monthly payment does not exceed the first month's interest",
                         "毎月返済額が初月の利息を上回りません"});
        case Refusal::Kind::CurrentSchedule:
            return pick({"the current loan: ", "現在のローン: "}) +
                   pick(scheduleWords(r.schedule.kind));
        case Refusal::Kind::NewYears:
            return pick({"the new loan's term is not from 1 to 99 years",
                         "新しいローンの期間が1年から99年までではありません"});
        case Refusal::Kind::NewBonusPart:
            return pick({"the new loan's bonus part is above the new loan",
                         "新しいローンの賞与返済分が借入額を超えます"});
        case Refusal::Kind::NewSchedule:
            return pick({"the new loan: ", "新しいローン: "}) +
                   pick(scheduleWords(r.schedule.kind));
        case Refusal::Kind::Costs:
            return pick(costWords(r.costs.kind));
        case Refusal::Kind::Refund:
            return pick({"the guarantee refund is not an amount from 0 to 99,999,999,999 yen",
                         "保証料の返戻額が0円から99,999,999,999円までではありません"});
        case Refusal::Kind::CreditStatement:
            return pick(
                {"the tax credit needs the current loan from its start (a plan or a "
                 "loan), not a statement",
                 "住宅ローン控除には、返済予定表の残高ではなく、初回からの現在のローン"
                 "（プランか借入額）が必要です"});
        case Refusal::Kind::CreditTable:
            return pick(
                {"the tax credit's table cannot be read", "住宅ローン控除の表を読めません"});
        case Refusal::Kind::TaxCredit:
            return pick({"the tax credit: ", "住宅ローン控除: "}) +
                   (japanese ? tax_credit::creditRefusalJapanese(r.credit)
                             : tax_credit::creditRefusalEnglish(r.credit));
        case Refusal::Kind::OutOfRange:
        case Refusal::Kind::None:
            break;
    }
    return pick({"the figures are beyond what an amount can hold", "金額が扱える範囲を超えます"});
}

}  // namespace

std::string refusalEnglish(const Refusal& refusal) { return say(refusal, false); }
std::string refusalJapanese(const Refusal& refusal) { return say(refusal, true); }

}  // namespace polvenka::refinance
