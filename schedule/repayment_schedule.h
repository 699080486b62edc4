#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/money.h"
#include "core/rate.h"
#include "pages/quote.h"

// The repayment schedule behind a page's results, as lenders in Japan commonly draw it up:
// - each instalment is the whole-yen payment that the page displays;
// - its interest is the balance times the period rate (rate / 12, or rate / 2 at bonus times),
//   rounded down to the yen;
// - its principal is the payment minus that interest;
// - the last instalment of each series pays the remaining balance with its interest, so every
//   balance ends at exactly 0 and the principals add up exactly to the loan. A series that is
//   paid off early (only tiny loans, where the payment was rounded up) pays nothing more.
// Everything is whole yen in Money, and the rate is the one typed, exactly.
namespace polvenka::schedule {

// What a page's results stand for, in whole yen as the page displays them.
struct Plan {
    Money monthlyPrincipal;
    Money bonusPrincipal;
    Money monthlyPayment;
    Money bonusPayment;
    Rate rate;  // annual
    int years = 0;
    Money pageTotal;  // the page's 返済総額, which comes from the four-place payments

    bool operator==(const Plan&) const = default;
};

// The plan of a page's quote, in the whole yen on display: the loan and its bonus part as shown
// (the rest is repaid monthly) and the payments rounded to the yen.
Plan planOf(const Quote& quote);

struct YearMonth {
    int year = 0;
    int month = 1;  // 1 to 12

    bool operator==(const YearMonth&) const = default;
};

YearMonth addMonths(YearMonth start, int months);

// When the instalments fall: the first monthly one in the start month, the bonus ones in the two
// bonus months, the first on or after the start month.
struct Dates {
    YearMonth start;
    std::array<int, 2> bonusMonths{6, 12};
};

enum class Series { Monthly, Bonus };

struct Instalment {
    Series series = Series::Monthly;
    int number = 0;      // 1-based within its series
    int monthIndex = 0;  // months after the start month
    Money payment;
    Money principal;
    Money interest;
    Money balance;       // of its own series, after this instalment
    Money totalBalance;  // of both series, after this instalment
};

struct Totals {
    Money payment;
    Money principal;
    Money interest;

    bool operator==(const Totals&) const = default;
};

struct YearTotal {
    int year = 0;  // 0-based repayment year: instalments 12 * year + 1 to 12 * year + 12
    Totals totals;
    Money balance;  // of both series, at the end of the year
};

struct Schedule {
    Plan plan;
    Dates dates;
    std::vector<Instalment> rows;  // in date order; in a bonus month the monthly one first
    std::vector<YearTotal> years;
    Totals monthly;
    Totals bonus;
    Totals all;
    // all.payment - plan.pageTotal: the whole-yen instalments, the rounded-down interest and the
    // settling last instalments against the page's four-place payments times their count.
    Money difference;
};

// One series of count instalments paying off principal at rate / periodsPerYear each period.
// Fails only where an amount would leave Money's range.
std::optional<std::vector<Instalment>> series(Series kind, Money principal, Money payment,
                                              Rate rate, int periodsPerYear, int count);

// Fails for bonus months that are not two different months from 1 to 12, a term outside 1 to 99
// years, or amounts out of range.
std::optional<Schedule> build(const Plan& plan, const Dates& dates);

// Whole yen, rounded halves away from zero as the pages display them.
Money roundToYen(Money value);

// Whole yen with "," between groups of three; zero is "0", negative amounts have a "-".
std::string formatYen(Money value);
// Whole yen as plain digits, for spreadsheets.
std::string plainYen(Money value);

}  // namespace polvenka::schedule
