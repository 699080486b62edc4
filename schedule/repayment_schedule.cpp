#include "schedule/repayment_schedule.h"

#include <algorithm>

#include "core/number_format.h"

namespace polvenka::schedule {

namespace {

constexpr std::int64_t kYen = Money::kScale;

Money yen(std::int64_t whole) { return Money::fromRaw(whole * kYen); }

// balance * rate / periodsPerYear, rounded down to the yen.
std::optional<Money> interestOn(Money balance, Rate rate, int periodsPerYear) {
    // Balances are whole yen: yen * rate units fits 64 bits for the balances of usual loans,
    // and avoids a 128-bit division in the one loop that runs a thousand times.
    std::int64_t product = 0;
    if (balance.raw() % kYen == 0 && balance.raw() >= 0 &&
        !__builtin_mul_overflow(balance.raw() / kYen, rate.units(), &product))
        return yen(product / (std::int64_t{periodsPerYear} * Rate::kScale));
    const __int128 numerator = __int128{balance.raw()} * rate.units();
    const __int128 denominator = __int128{periodsPerYear} * kYen * Rate::kScale;
    __int128 whole = numerator / denominator;
    if (numerator % denominator != 0 && numerator < 0) --whole;  // toward minus infinity
    if (whole > INT64_MAX / kYen || whole < INT64_MIN / kYen) return std::nullopt;
    return yen(static_cast<std::int64_t>(whole));
}

bool accumulate(Totals& totals, const Totals& more) {
    const auto payment = add(totals.payment, more.payment);
    const auto principal = add(totals.principal, more.principal);
    const auto interest = add(totals.interest, more.interest);
    if (!payment || !principal || !interest) return false;
    totals = {*payment, *principal, *interest};
    return true;
}

bool accumulate(Totals& totals, const Instalment& row) {
    return accumulate(totals, Totals{row.payment, row.principal, row.interest});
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

YearMonth addMonths(YearMonth start, int months) {
    const int index = start.year * 12 + (start.month - 1) + months;
    return {index / 12, index % 12 + 1};
}

std::optional<std::vector<Instalment>> series(Series kind, Money principal, Money payment,
                                              Rate rate, int periodsPerYear, int count) {
    std::vector<Instalment> rows;
    rows.reserve(static_cast<std::size_t>(count));
    Money balance = principal;
    for (int k = 1; k <= count; ++k) {
        const auto interest = interestOn(balance, rate, periodsPerYear);
        if (!interest) return std::nullopt;
        const auto owed = add(balance, *interest);
        if (!owed) return std::nullopt;
        // The last instalment settles the balance; none pays more than is owed.
        const Money paid = k == count ? *owed : std::min(payment, *owed);
        const auto principalPart = subtract(paid, *interest);
        if (!principalPart) return std::nullopt;
        const auto after = subtract(balance, *principalPart);
        if (!after) return std::nullopt;
        balance = *after;
        rows.push_back({kind, k, 0, paid, *principalPart, *interest, balance, Money()});
    }
    return rows;
}

std::optional<Schedule> build(const Plan& plan, const Dates& dates) {
    const auto [first, second] = dates.bonusMonths;
    if (first < 1 || first > 12 || second < 1 || second > 12 || first == second)
        return std::nullopt;
    if (plan.years < 1 || plan.years > 99) return std::nullopt;
    if (dates.start.month < 1 || dates.start.month > 12) return std::nullopt;

    const bool hasMonthly = plan.monthlyPrincipal != Money() || plan.monthlyPayment != Money();
    const bool hasBonus = plan.bonusPrincipal != Money() || plan.bonusPayment != Money();
    const int months = plan.years * 12;
    std::vector<Instalment> monthly, bonus;
    if (hasMonthly) {
        auto rows = series(Series::Monthly, plan.monthlyPrincipal, plan.monthlyPayment, plan.rate,
                           12, months);
        if (!rows) return std::nullopt;
        monthly = std::move(*rows);
    }
    if (hasBonus) {
        auto rows = series(Series::Bonus, plan.bonusPrincipal, plan.bonusPayment, plan.rate, 2,
                           plan.years * 2);
        if (!rows) return std::nullopt;
        bonus = std::move(*rows);
    }

    Schedule s{plan, dates, {}, {}, {}, {}, {}, {}};
    s.rows.reserve(monthly.size() + bonus.size());
    s.years.resize(static_cast<std::size_t>(plan.years));
    Money monthlyBalance = plan.monthlyPrincipal;
    Money bonusBalance = plan.bonusPrincipal;
    std::size_t nextBonus = 0;
    auto place = [&](Instalment row, int monthIndex) {
        row.monthIndex = monthIndex;
        (row.series == Series::Monthly ? monthlyBalance : bonusBalance) = row.balance;
        const auto both = add(monthlyBalance, bonusBalance);
        if (!both) return false;
        row.totalBalance = *both;
        YearTotal& year = s.years[static_cast<std::size_t>(monthIndex / 12)];
        year.year = monthIndex / 12;
        year.balance = row.totalBalance;
        if (!accumulate(year.totals, row)) return false;
        if (!accumulate(row.series == Series::Monthly ? s.monthly : s.bonus, row)) return false;
        s.rows.push_back(row);
        return true;
    };
    for (int m = 0; m < months; ++m) {
        if (hasMonthly && !place(monthly[static_cast<std::size_t>(m)], m)) return std::nullopt;
        const int calendarMonth = addMonths(dates.start, m).month;
        // Twice a year from the first bonus month on or after the start; the other bonus month
        // then comes within a year of the start, so all of them fall within the term.
        if (nextBonus < bonus.size() && (calendarMonth == first || calendarMonth == second)) {
            if (!place(bonus[nextBonus], m)) return std::nullopt;
            ++nextBonus;
        }
    }
    if (nextBonus != bonus.size()) return std::nullopt;
    for (std::size_t y = 0; y < s.years.size(); ++y) s.years[y].year = static_cast<int>(y);

    s.all = s.monthly;
    if (!accumulate(s.all, s.bonus)) return std::nullopt;
    const auto difference = subtract(s.all.payment, plan.pageTotal);
    if (!difference) return std::nullopt;
    s.difference = *difference;
    return s;
}

}  // namespace polvenka::schedule
