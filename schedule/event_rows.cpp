#include "schedule/event_rows.h"

#include "core/number_format.h"
#include "schedule/repayment_schedule.h"

namespace polvenka::schedule {

namespace {

std::optional<int> readWhole(const std::string& text) {
    const std::optional<std::int32_t> n = parseWholeNumber(text);
    if (!n) return std::nullopt;
    return *n;
}

// Whole yen only: a prepayment is made in yen.
std::optional<Money> readYen(const std::string& text) {
    const std::optional<Money> m = parseMoney(text);
    if (!m || m->raw() % Money::kScale != 0) return std::nullopt;
    return m;
}

std::string prepaymentRow(int row) { return "繰上げ返済の" + std::to_string(row + 1) + "行目"; }
std::string rateRow(int row) { return "金利の" + std::to_string(row + 1) + "行目"; }

}  // namespace

ReadEvents readEvents(const EventRows& rows, int termMonths) {
    ReadEvents out;
    Events e;
    e.method = rows.method;
    e.paymentRules = rows.paymentRules;
    e.unpaidInterest = rows.unpaidInterest;
    e.paymentRounding = rows.paymentRounding;
    const auto fail = [&out](std::string problem) {
        out.problem = std::move(problem);
        out.events.reset();
        return out;
    };
    for (std::size_t i = 0; i < rows.prepayments.size(); ++i) {
        const PrepaymentRow& r = rows.prepayments[i];
        const int row = static_cast<int>(i);
        const std::optional<int> after = readWhole(r.after);
        if (!after) return fail(prepaymentRow(row) + "：回を整数で入力してください。");
        const std::optional<Money> amount = readYen(r.amount);
        if (!amount) return fail(prepaymentRow(row) + "：金額を円単位の数で入力してください。");
        std::optional<Money> toBonus = Money();
        if (!r.toBonus.empty()) toBonus = readYen(r.toBonus);
        if (!toBonus)
            return fail(prepaymentRow(row) + "：賞与分へ充てる額を円単位の数で入力してください。");
        Prepayment p{*after, *amount, r.kind, *toBonus};
        if (!r.everyYears.empty()) {
            const std::optional<int> every = readWhole(r.everyYears);
            const std::optional<int> last = r.last.empty() ? termMonths : readWhole(r.last);
            if (!every || !last)
                return fail(prepaymentRow(row) + "：何年ごと・終了を整数で入力してください。");
            // A typed 0 is no interval and no end, refused by the engine as such, not read as
            // the events' "once" and "the term's end".
            p.everyYears = *every == 0 ? -1 : *every;
            p.last = *last == 0 ? -1 : *last;
        }
        out.rowOfOrigin.push_back(row);
        e.prepayments.push_back(p);
    }
    for (std::size_t i = 0; i < rows.rateChanges.size(); ++i) {
        const RateRow& r = rows.rateChanges[i];
        const std::optional<int> from = readWhole(r.from);
        if (!from) return fail(rateRow(static_cast<int>(i)) + "：回を整数で入力してください。");
        const std::optional<Rate> rate = parseRate(r.rate);
        if (!rate)
            return fail(rateRow(static_cast<int>(i)) +
                        "：年利率は0〜100の数で入力してください（%）。");
        e.rateChanges.push_back({*from, *rate});
    }
    out.events = std::move(e);
    return out;
}

std::string problemText(const Problem& p, const ReadEvents& read) {
    using Kind = Problem::Kind;
    const bool byRow = p.index >= 0 && static_cast<std::size_t>(p.index) < read.rowOfOrigin.size();
    std::string prepayment = prepaymentRow(byRow ? read.rowOfOrigin[p.index] : p.index);
    // A recurring row's occurrence: the instalment it follows.
    if (p.after != 0) prepayment += "（" + std::to_string(p.after) + "回の後の分）";
    const std::string rate = rateRow(p.index);
    switch (p.kind) {
        case Kind::None:
            return {};
        case Kind::Dates:
            return "賞与月は1月〜12月の異なる2つの月にしてください。";
        case Kind::Term:
            return "期間は1年〜99年です。";
        case Kind::OutOfRange:
            return "金額が大きすぎて計算できません。";
        case Kind::RateDate:
            return rate + "：回は初回から最終回までにしてください。";
        case Kind::RateTwice:
            return rate + "：同じ回の金利変更がほかの行にもあります。";
        case Kind::PrepaymentAmount:
            return prepayment + "：金額は1円以上にしてください。";
        case Kind::PrepaymentDate:
            return prepayment + "：回が初回より前か、最終回（完済）より後です。";
        case Kind::PrepaymentTooSmall:
            return prepayment +
                   "：期間短縮型には、次の回（賞与併用では半年分）の元金以上の金額が必要です。";
        case Kind::NoPrincipal:
            return prepayment +
                   "：次の回は返済額が利息に満たず元金を返済しないため、期間短縮型では減らせま"
                   "せん。返済額軽減型にするか、後の回にしてください。";
        case Kind::BonusShare:
            return prepayment + "：賞与分へ充てる額が、金額か賞与分の残高を超えています。";
        case Kind::MonthlyShare:
            return prepayment + "：毎月分へ充てる額が、毎月分の残高を超えています。";
        case Kind::Recurring:
            return prepayment + "：何年ごとは1以上、終了は開始の回より後にしてください。";
    }
    return {};
}

}  // namespace polvenka::schedule
