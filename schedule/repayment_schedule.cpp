#include "schedule/repayment_schedule.h"

#include <algorithm>

#include "schedule/schedule_engine.h"

#include "core/number_format.h"

namespace polvenka::schedule {

namespace {

constexpr std::int64_t kYen = Money::kScale;

Money yen(std::int64_t whole) { return Money::fromRaw(whole * kYen); }

bool accumulate(Totals& totals, const Totals& more) {
    const auto payment = add(totals.payment, more.payment);
    const auto principal = add(totals.principal, more.principal);
    const auto interest = add(totals.interest, more.interest);
    if (!payment || !principal || !interest) return false;
    totals = {*payment, *principal, *interest};
    return true;
}

std::string grouped(Money value, bool withSeparators) {
    const std::int64_t n = roundToYen(value).raw() / kYen;
    const std::string digits = std::to_string(n < 0 ? -n : n);
    std::string text = n < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (withSeparators && i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

}  // namespace

Money roundToYen(Money value) {
    const std::int64_t n = value.raw();
    const std::int64_t remainder = n % kYen;
    std::int64_t whole = n / kYen;
    if (remainder * 2 >= kYen) ++whole;
    if (remainder * 2 <= -kYen) --whole;
    return yen(whole);
}

std::string formatYen(Money value) { return grouped(value, true); }

std::string plainYen(Money value) { return grouped(value, false); }

Plan planOf(const Quote& q) {
    // A page accepts no quote whose loan is out of range.
    const Money loan = roundToYen(add(q.monthlyPrincipal, q.bonusPrincipal).value_or(Money()));
    const Money bonusPart = roundToYen(q.bonusPrincipal);
    return Plan{subtract(loan, bonusPart).value_or(Money()),
                bonusPart,
                roundToYen(q.monthlyPayment),
                roundToYen(q.bonusPayment),
                q.rate,
                q.years,
                roundToYen(q.total)};
}

Money UnpaidCarried::after(const Instalment& r) {
    if (r.series == Series::Monthly) monthly_ = r.unpaidInterest;
    if (r.series == Series::Bonus) bonus_ = r.unpaidInterest;
    if (r.repaysMonthly) monthly_ = {};
    if (r.repaysBonus) bonus_ = {};
    // Parts of a schedule's amounts, which are in range.
    return add(monthly_, bonus_).value_or(Money());
}

YearMonth addMonths(YearMonth start, int months) {
    const int index = start.year * 12 + (start.month - 1) + months;
    return {index / 12, index % 12 + 1};
}

Outcome simulate(const Plan& plan, const Dates& dates, const Events& events) {
    Outcome outcome = runEngine(plan, dates, events);
    if (!outcome.schedule) return outcome;
    Schedule& s = *outcome.schedule;
    s.all = s.monthly;
    if (!accumulate(s.all, s.bonus)) return {std::nullopt, {Problem::Kind::OutOfRange, 0}};
    const auto difference = subtract(s.all.payment, plan.pageTotal);
    if (!difference) return {std::nullopt, {Problem::Kind::OutOfRange, 0}};
    s.difference = *difference;
    return outcome;
}

std::optional<Schedule> build(const Plan& plan, const Dates& dates) {
    return simulate(plan, dates, Events{}).schedule;
}

}  // namespace polvenka::schedule
