#include "refinance/refinance.h"

#include <algorithm>
#include <cstdint>

#include "core/level_payment.h"
#include "pages/page_steps.h"

namespace polvenka::refinance {

namespace {

using Kind = Refusal::Kind;
using Yen = std::int64_t;
constexpr std::int64_t kYen = Money::kScale;

Money money(Yen y) { return Money::fromRaw(y * kYen); }
Yen wholeYen(Money m) { return m.raw() / kYen; }

Outcome refuse(Kind kind) { return {std::nullopt, {kind, {}, {}}}; }
Outcome refuseSchedule(Kind kind, const schedule::Problem& problem) {
    return {std::nullopt, {kind, problem, {}}};
}
Outcome refuseCosts(const costs::Problem& problem) {
    return {std::nullopt, {Kind::Costs, {}, problem}};
}

// The current loan's schedule and the index of its first row after the refinancing, with what
// repays it then.
struct Current {
    schedule::Schedule schedule;
    std::size_t firstRow = 0;
    int fromMonth = 0;  // the month index that is the comparison's month 1
    Money payoff;
    Money balance;  // the payoff without the unpaid interest
    Refusal refusal;
};

Current runningLoan(const RunningLoan& loan) {
    Current c;
    if (loan.after < 1 || loan.after > loan.plan.years * 12) {
        c.refusal = {Kind::After, {}, {}};
        return c;
    }
    schedule::Outcome outcome = schedule::simulate(loan.plan, loan.dates, loan.events);
    if (!outcome.schedule) {
        c.refusal = {Kind::CurrentSchedule, outcome.problem, {}};
        return c;
    }
    c.schedule = std::move(*outcome.schedule);
    c.fromMonth = loan.after;
    // The rows of the refinancing's date and before are paid; what they leave, the balances and
    // the interest not yet paid, is repaid by the new loan.
    Yen balance = wholeYen(loan.plan.monthlyPrincipal) + wholeYen(loan.plan.bonusPrincipal);
    Money unpaid;
    schedule::UnpaidCarried carried;
    const std::vector<schedule::Instalment>& rows = c.schedule.rows;
    std::size_t i = 0;
    for (; i < rows.size() && rows[i].monthIndex < loan.after; ++i) {
        balance = wholeYen(rows[i].totalBalance);
        unpaid = carried.after(rows[i]);
    }
    c.firstRow = i;
    if (i == rows.size() || balance == 0) {
        c.refusal = {Kind::After, {}, {}};
        return c;
    }
    c.payoff = money(balance + wholeYen(unpaid));
    c.balance = money(balance);
    return c;
}

Current statement(const Statement& st) {
    Current c;
    auto refused = [&c](Kind kind, schedule::Problem problem = {}) {
        c.refusal = {kind, problem, {}};
        return c;
    };
    if (st.balance <= Money() || st.balance > money(kLargestYen)) return refused(Kind::Balance);
    if (st.monthsLeft < 1 || st.monthsLeft > 99 * 12) return refused(Kind::MonthsLeft);
    // The payment the lender would print: the page's level payment rounded to the nearest yen,
    // or rounded down.
    std::optional<Money> payment = st.monthlyPayment;
    if (!payment) {
        const std::optional<Money> exact =
            st.rounding == schedule::PaymentRounding::Down
                ? levelInstalmentDown(st.balance, st.rate, 12, st.monthsLeft)
                : levelInstalment(st.balance, st.rate, 12, st.monthsLeft);
        if (!exact) return refused(Kind::OutOfRange);
        payment = schedule::roundToYen(*exact);
    }
    // A payment that the first month's interest takes whole would never repay anything.
    const Yen firstInterest =
        static_cast<Yen>(__int128{wholeYen(st.balance)} * st.rate.units() / (12 * Rate::kScale));
    if (*payment <= Money() || wholeYen(*payment) <= firstInterest || *payment > money(kLargestYen))
        return refused(Kind::Payment);
    schedule::Plan plan;
    plan.monthlyPrincipal = schedule::roundToYen(st.balance);
    plan.monthlyPayment = schedule::roundToYen(*payment);
    plan.rate = st.rate;
    plan.years = (st.monthsLeft + 11) / 12;
    plan.months = st.monthsLeft;
    // The payment is the statement's: the engine takes it as it stands.
    schedule::Events events;
    events.paymentRounding = schedule::PaymentRounding::Nearest;
    schedule::Outcome outcome = schedule::simulate(plan, st.dates, events);
    if (!outcome.schedule) return refused(Kind::CurrentSchedule, outcome.problem);
    c.schedule = std::move(*outcome.schedule);
    c.payoff = plan.monthlyPrincipal;
    c.balance = c.payoff;
    return c;
}

// The level payments of a loan as the page reckons them: four places, then the whole yen.
std::optional<schedule::Plan> newPlan(Money loan, const NewLoan& n) {
    schedule::Plan p;
    const std::optional<Money> monthlyPart = subtract(loan, n.bonusPart);
    if (!monthlyPart) return std::nullopt;
    p.monthlyPrincipal = *monthlyPart;
    p.bonusPrincipal = n.bonusPart;
    p.rate = n.rate;
    p.years = n.years;
    const std::optional<Money> monthly = page_steps::instalment(p.rate, 12, p.years, *monthlyPart);
    const std::optional<Money> bonus =
        p.bonusPrincipal == Money() ? std::optional<Money>(Money())
                                    : page_steps::instalment(p.rate, 2, p.years, n.bonusPart);
    if (!monthly || !bonus) return std::nullopt;
    const std::optional<Money> total = page_steps::totalRepaid(*monthly, *bonus, p.years);
    if (!total) return std::nullopt;
    p.monthlyPayment = schedule::roundToYen(*monthly);
    p.bonusPayment = schedule::roundToYen(*bonus);
    p.pageTotal = schedule::roundToYen(*total);
    return p;
}

// The credits received in the years from `fromYear` on.
Money creditFrom(const tax_credit::CreditOutcome& credit, int fromYear) {
    Yen sum = 0;
    for (const tax_credit::CreditYear& y : credit.years)
        if (y.year >= fromYear) sum += wholeYen(y.received);
    return money(sum);
}

// Each month's payments, interest and balance after them, from month index `from` on, month 1
// being `from`; the balance carried over months without a row.
struct MonthFigures {
    Yen payment = 0;
    Yen interest = 0;
    Yen balance = 0;
};
std::vector<MonthFigures> byMonth(const schedule::Schedule& s, std::size_t firstRow, int from,
                                  Yen balanceBefore) {
    std::vector<MonthFigures> out;
    for (std::size_t i = firstRow; i < s.rows.size(); ++i) {
        const schedule::Instalment& r = s.rows[i];
        const auto month = static_cast<std::size_t>(r.monthIndex - from);
        while (out.size() <= month)
            out.push_back({0, 0, out.empty() ? balanceBefore : out.back().balance});
        out[month].payment += wholeYen(r.payment);
        out[month].interest += wholeYen(r.interest);
        out[month].balance = wholeYen(r.totalBalance);
    }
    return out;
}

Side sideOf(const schedule::Schedule& s, std::size_t firstRow, const std::vector<MonthFigures>& m) {
    Side side;
    bool monthly = false, bonus = false;
    for (std::size_t i = firstRow; i < s.rows.size(); ++i) {
        const schedule::Instalment& r = s.rows[i];
        if (r.series == schedule::Series::Monthly && !monthly) {
            side.firstMonthly = r.payment;
            monthly = true;
        }
        if (r.series == schedule::Series::Bonus && !bonus) {
            side.firstBonus = r.payment;
            bonus = true;
        }
    }
    Yen payments = 0, interest = 0;
    for (const MonthFigures& f : m) {
        payments += f.payment;
        interest += f.interest;
    }
    side.payments = money(payments);
    side.interest = money(interest);
    side.months = static_cast<int>(m.size());
    return side;
}

}  // namespace

Outcome compare(const Input& input) {
    const Current current = std::holds_alternative<RunningLoan>(input.current)
                                ? runningLoan(std::get<RunningLoan>(input.current))
                                : statement(std::get<Statement>(input.current));
    if (current.refusal.kind != Kind::None) return {std::nullopt, current.refusal};
    if (input.taxCredit && !std::holds_alternative<RunningLoan>(input.current))
        return refuse(Kind::CreditStatement);
    if (input.taxCredit && !input.creditTable) return refuse(Kind::CreditTable);

    // The new loan starts in the month of the current loan's next instalment, with its bonus
    // months.
    const NewLoan& n = input.next;
    schedule::Dates dates;
    if (const auto* loan = std::get_if<RunningLoan>(&input.current))
        dates = {schedule::addMonths(loan->dates.start, loan->after), loan->dates.bonusMonths};
    else
        dates = std::get<Statement>(input.current).dates;
    if (n.years < 1 || n.years > 99) return refuse(Kind::NewYears);
    if (n.bonusPart < Money() || n.bonusPart > current.payoff) return refuse(Kind::NewBonusPart);
    if (n.guaranteeRefund < Money() || n.guaranteeRefund > money(kLargestYen))
        return refuse(Kind::Refund);

    // The costs on the amount that repays the current loan, and the new loan with them.
    const costs::Reckoned reckoned = costs::reckon(n.costs, current.payoff, input.stampTaxBands);
    if (reckoned.problem.kind != costs::Problem::Kind::None) return refuseCosts(reckoned.problem);
    const std::optional<schedule::Plan> plan = newPlan(current.payoff, n);
    if (!plan) return refuse(Kind::OutOfRange);
    schedule::Events events;
    events.method = n.method;
    events.paymentRounding = n.rounding;
    events.rateChanges = n.rateChanges;
    const costs::CostedPlan costed = costs::withCosts(*plan, events, n.costs, reckoned.total);
    if (costed.problem.kind != costs::Problem::Kind::None) return refuseCosts(costed.problem);
    schedule::Outcome outcome = schedule::simulate(costed.plan, dates, costed.events);
    if (!outcome.schedule) return refuseSchedule(Kind::NewSchedule, outcome.problem);

    Comparison c;
    c.payoff = current.payoff;
    c.balanceBefore = current.balance;
    c.currentSchedule = current.schedule;
    c.currentFrom = current.fromMonth;
    c.newSchedule = std::move(*outcome.schedule);
    c.costs = reckoned;
    c.costsBorrowed = n.costs.borrowed;
    c.costsInCash = n.costs.borrowed ? Money() : reckoned.total;
    c.refund = n.guaranteeRefund;

    const Yen payoff = wholeYen(c.payoff);
    const std::vector<MonthFigures> before =
        byMonth(c.currentSchedule, current.firstRow, current.fromMonth, payoff);
    const schedule::Plan& p = c.newSchedule.plan;
    const std::vector<MonthFigures> after =
        byMonth(c.newSchedule, 0, 0, wholeYen(p.monthlyPrincipal) + wholeYen(p.bonusPrincipal));
    c.current = sideOf(c.currentSchedule, current.firstRow, before);
    c.next = sideOf(c.newSchedule, 0, after);

    // Amounts of two schedules of at most 10^13 yen each and costs of the same order: far
    // inside Money, as plain yen.
    Yen cumulative = wholeYen(c.refund) - wholeYen(c.costsInCash);
    const std::size_t last = std::max(before.size(), after.size());
    int lastNotAbove = 0;
    for (std::size_t i = 0; i < last; ++i) {
        const MonthFigures b = i < before.size() ? before[i] : MonthFigures{};
        const MonthFigures a = i < after.size() ? after[i] : MonthFigures{};
        cumulative += b.payment - a.payment;
        const int month = static_cast<int>(i) + 1;
        if (cumulative <= 0) lastNotAbove = month;
        c.months.push_back({month, money(b.payment), money(b.interest), money(b.balance),
                            money(a.payment), money(a.interest), money(a.balance),
                            money(cumulative)});
    }
    const std::optional<Money> newTotal =
        subtract(add(c.next.payments, c.costsInCash).value_or(Money()), c.refund);
    const std::optional<Money> merit =
        newTotal ? subtract(c.current.payments, *newTotal) : std::nullopt;
    if (!newTotal || !merit) return refuse(Kind::OutOfRange);
    c.newTotal = *newTotal;
    c.merit = *merit;
    if (cumulative > 0) c.breakEven = lastNotAbove + 1;

    if (input.taxCredit) {
        // Each side's credit as that loan runs; the new loan's continues the move-in's on its
        // own year-end balances, scaled by the balance it repaid.
        tax_credit::CreditInputs continued = *input.taxCredit;
        continued.refinancedBalance = c.balanceBefore;
        const tax_credit::CreditResult staying =
            tax_credit::housingLoanCredit(c.currentSchedule, *input.taxCredit, *input.creditTable);
        const tax_credit::CreditResult moved =
            tax_credit::housingLoanCredit(c.newSchedule, continued, *input.creditTable);
        if (!staying.outcome || !moved.outcome) {
            Outcome refused = refuse(Kind::TaxCredit);
            refused.refusal.credit = staying.outcome ? moved.refusal : staying.refusal;
            return refused;
        }
        Credits credits;
        credits.fromYear = c.newSchedule.dates.start.year;
        credits.current = *staying.outcome;
        credits.next = *moved.outcome;
        credits.currentLeft = creditFrom(credits.current, credits.fromYear);
        credits.nextLeft = creditFrom(credits.next, credits.fromYear);
        credits.meritWithCredit =
            money(wholeYen(c.merit) - wholeYen(credits.currentLeft) + wholeYen(credits.nextLeft));
        c.credits = std::move(credits);
    }
    return {std::move(c), {}};
}

}  // namespace polvenka::refinance
