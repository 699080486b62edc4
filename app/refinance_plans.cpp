#include "app/refinance_plans.h"

#include "core/rate.h"

namespace polvenka::app {

namespace {

std::int64_t wholeYen(Money m) { return m.raw() / Money::kScale; }

}  // namespace

SidePlan currentSide(const std::optional<plan::Plan>& opened, const refinance::Input& input) {
    if (std::holds_alternative<refinance::RunningLoan>(input.current)) {
        if (!opened) return {std::nullopt, "開いているプランがありません。"};
        plan::Plan p = *opened;
        p.name = "現在のローン";
        return {p, "現在のローンのプランは初回からの全期間（返済済みの回を含む）です。"};
    }
    const refinance::Statement& st = std::get<refinance::Statement>(input.current);
    if (st.monthlyPayment)
        return {std::nullopt, "毎月返済額を入力した返済予定表の残高は、プランにできません。"};
    if (st.monthsLeft % 12 != 0)
        return {std::nullopt,
                "残りの回数が12の倍数でないため、返済予定表の残高はプランにできません。"};
    plan::Plan p;
    p.name = "現在のローン";
    p.amount = wholeYen(st.balance);
    p.years = st.monthsLeft / 12;
    p.rate = formatPercent(st.rate);
    p.schedule.start = st.dates.start;
    p.schedule.bonusMonths = st.dates.bonusMonths;
    p.schedule.paymentRounding = st.rounding;
    return {p, "現在のローンのプランは、残高を残りの年数で返す元利均等のローンです。"};
}

SidePlan newSide(const refinance::Input& input, const refinance::Comparison& c) {
    const refinance::NewLoan& n = input.next;
    plan::Plan p;
    p.name = "借換後";
    // The page's loan is what repays the current one; the borrowed costs are added to it as
    // the plan's costs say.
    p.amount = wholeYen(c.payoff);
    p.bonusAmount = wholeYen(n.bonusPart);
    p.years = n.years;
    p.rate = formatPercent(n.rate);
    p.schedule.start = c.newSchedule.dates.start;
    p.schedule.bonusMonths = c.newSchedule.dates.bonusMonths;
    p.schedule.method = n.method;
    p.schedule.paymentRounding = n.rounding;
    for (const schedule::RateChange& r : n.rateChanges)
        p.rateChanges.push_back({r.from, formatPercent(r.rate)});
    p.costs = n.costs;
    std::string note;
    if (input.taxCredit) {
        p.taxCredit = *input.taxCredit;
        p.taxCredit->refinancedBalance = c.balanceBefore;
    }
    if (n.guaranteeRefund != Money())
        note = "保証料の返戻は旧ローンのもので、借換後のプランには含まれません。";
    return {p, note};
}

}  // namespace polvenka::app
