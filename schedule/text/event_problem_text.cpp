#include "schedule/text/event_problem_text.h"

#include "core/rate.h"

namespace polvenka::schedule {

std::string eventProblemJapanese(const EventProblem& p) {
    using Kind = Problem::Kind;
    std::string row;
    if (p.row >= 0) {
        row = (p.list == EventList::RateChanges ? "金利の" : "繰上げ返済の") +
              std::to_string(p.row + 1) + "行目";
        // A recurring row's occurrence: the instalment it follows.
        if (p.occurrence != 0) row += "（" + std::to_string(p.occurrence) + "回の後の分）";
        row += "：";
    }
    switch (p.rule) {
        case EventRule::NotWholeNumber:
            switch (p.field) {
                case EventField::EveryYears:
                    return row + "何年ごとを整数で入力してください。";
                case EventField::Last:
                    return row + "終了を整数で入力してください。";
                default:
                    return row + "回を整数で入力してください。";
            }
        case EventRule::NotWholeYen:
            return row + (p.field == EventField::ToBonus ? "賞与分へ充てる額" : "金額") +
                   "を円単位の数で入力してください。";
        case EventRule::NotARate:
            if (p.rateProblem == RateProblem::TooManyDecimals)
                return row + "年利率は小数第7位までで入力してください（%）。";
            return row + "年利率は0〜100の数で入力してください（%）。";
        case EventRule::Engine:
            break;
    }
    switch (p.engine) {
        case Kind::None:
            return {};
        case Kind::Dates:
            return "賞与月は1月〜12月の異なる2つの月にしてください。";
        case Kind::Term:
            return "期間は1年〜99年です。";
        case Kind::OutOfRange:
            return "金額が大きすぎて計算できません。";
        case Kind::RateDate:
            return row + "回は初回から最終回までにしてください。";
        case Kind::RateTwice:
            return row + "同じ回の金利変更がほかの行にもあります。";
        case Kind::PrepaymentAmount:
            return row + "金額は1円以上にしてください。";
        case Kind::PrepaymentDate:
            return row + "回が初回より前か、最終回（完済）より後です。";
        case Kind::PrepaymentTooSmall:
            return row + "期間短縮型には、次の回（賞与併用では半年分）の元金以上の金額が必要です。";
        case Kind::NoPrincipal:
            return row +
                   "次の回は返済額が利息に満たず元金を返済しないため、期間短縮型では減らせません。"
                   "返済額軽減型にするか、後の回にしてください。";
        case Kind::BonusShare:
            return row + "賞与分へ充てる額が、金額か賞与分の残高を超えています。";
        case Kind::MonthlyShare:
            return row + "毎月分へ充てる額が、毎月分の残高を超えています。";
        case Kind::Recurring:
            return row + "何年ごとは1以上、終了は開始の回より後にしてください。";
    }
    return {};
}

namespace {

std::string engineEnglish(Problem::Kind kind) {
    using Kind = Problem::Kind;
    switch (kind) {
        case Kind::None:
            return {};
        case Kind::Dates:
            return "the bonus months are not two different months from 1 to 12";
        case Kind::Term:
            return "the term is not 1 to 99 years";
        case Kind::OutOfRange:
            return "a result is beyond the amounts the program can hold";
        case Kind::RateDate:
            return "N is before the first monthly instalment or after the last";
        case Kind::RateTwice:
            return "another --rate-change is at the same instalment";
        case Kind::PrepaymentAmount:
            return "AMOUNT must be 1 yen or more";
        case Kind::PrepaymentDate:
            return "N is before the first monthly instalment or after the last, or the loan is "
                   "repaid by then";
        case Kind::PrepaymentTooSmall:
            return "shorten needs at least the next instalment's principal (with a bonus part, "
                   "the next half-year's)";
        case Kind::NoPrincipal:
            return "shorten cannot remove the next instalment, which repays no principal (its "
                   "interest is not covered); use reduce or a later N";
        case Kind::BonusShare:
            return "BONUS_SHARE is more than AMOUNT or than the bonus part's balance";
        case Kind::MonthlyShare:
            return "AMOUNT less BONUS_SHARE is more than the monthly part's balance";
        case Kind::Recurring:
            return "K must be 1 or more, and LAST_N not before N";
    }
    return {};
}

}  // namespace

std::string eventProblemEnglish(const EventProblem& p) {
    const char* field = "";
    switch (p.field) {
        case EventField::None:
            break;
        case EventField::After:
        case EventField::From:
            field = "N";
            break;
        case EventField::Amount:
            field = "AMOUNT";
            break;
        case EventField::ToBonus:
            field = "BONUS_SHARE";
            break;
        case EventField::EveryYears:
            field = "K";
            break;
        case EventField::Last:
            field = "LAST_N";
            break;
        case EventField::Rate:
            field = "PERCENT";
            break;
    }
    switch (p.rule) {
        case EventRule::NotWholeNumber:
            return std::string(field) + " is not a whole number: " + p.value;
        case EventRule::NotWholeYen:
            return std::string(field) + " is not an amount of whole yen: " + p.value;
        case EventRule::NotARate:
            return rateProblemEnglish(field, p.rateProblem, p.value);
        case EventRule::Engine:
            break;
    }
    // A recurring row's occurrence: the instalment it follows.
    const std::string occurrence =
        p.occurrence != 0 ? "the one after instalment " + std::to_string(p.occurrence) + ": "
                          : std::string();
    return occurrence + engineEnglish(p.engine);
}

}  // namespace polvenka::schedule
