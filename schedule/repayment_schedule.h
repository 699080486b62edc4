#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/money.h"
#include "core/rate.h"
#include "pages/quote.h"
#include "schedule/schedule_events.h"

// The repayment schedule behind a page's results, as lenders in Japan commonly draw it up:
// - a level-payment instalment is the whole-yen payment that the page displays (元利均等返済); an
//   equal-principal one repays the part's principal divided by the number of its instalments,
//   rounded down to the yen, the yen left over going with the first instalment (元金均等返済);
// - its interest is the balance times the period rate (rate / 12, or rate / 2 at bonus times),
//   rounded down to the yen; the first bonus instalment pays for the months since the loan was
//   made (the month before the first monthly instalment) when those are fewer than six:
//   balance * rate * months / 12, rounded down;
// - its principal is the payment minus that interest;
// - the last instalment of each series pays the remaining balance with its interest, so every
//   balance ends at exactly 0 and the principals add up exactly to the loan. A series whose
//   balance an instalment repays before its term (a payment rounded up, a high rate over a long
//   term, a first bonus period shorter than six months) ends with that instalment, which then
//   settles the series' unpaid interest too: no instalment follows a balance of 0.
// Prepayments, rate changes and their rules (schedule_events.h) are events of the same walk; the
// rules each follows are stated where the engine applies them.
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
    // The monthly instalments of a term that is not whole years, a loan taken up part-way from
    // its lender's statement (years then being enough to hold them); 0 for years * 12. Without
    // a bonus part.
    int months = 0;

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
    bool operator==(const Dates&) const = default;
};

// A prepayment is a row of its own, after the instalments of its date.
enum class Series { Monthly, Bonus, Prepayment };

struct Instalment {
    Series series = Series::Monthly;
    int number = 0;      // 1-based within its series
    int monthIndex = 0;  // months after the start month
    Money payment;       // principal + interest
    Money principal;
    Money interest;        // all interest paid, unpaid interest of earlier instalments included
    Money balance;         // of its own series (for a prepayment, of both), after this row
    Money totalBalance;    // of both series, after this row
    Rate rate;             // annual, in force on this date
    bool revised = false;  // the payment was set anew here (a rate change, a review)
    Money unpaidInterest;  // of its own series, carried after this row (未払利息)
    // A prepayment's parts, and what it saved.
    Money toMonthly;
    Money toBonus;
    Money asked;  // the amount asked; principal is the amount used
    PrepaymentKind kind = PrepaymentKind::ShortenTerm;  // as asked; a payoff is either
    Money interestSaved;    // 期間短縮: the removed instalments' interest
    int monthsRemoved = 0;  // 期間短縮: how many months earlier the loan ends
    // The parts a prepayment repays in full, with their unpaid interest.
    bool repaysMonthly = false;
    bool repaysBonus = false;
};

struct Totals {
    Money payment;
    Money principal;
    Money interest;

    bool operator==(const Totals&) const = default;
};

// Why a schedule cannot be drawn up; `index` is the row of the event concerned, in the order
// of its list.
struct Problem {
    enum class Kind {
        None,
        Dates,               // bonus months not two different months from 1 to 12, or a bad month
        Term,                // a term outside 1 to 99 years
        OutOfRange,          // an amount beyond what Money holds
        RateDate,            // a rate change before the first monthly instalment or after the last
        RateTwice,           // two rate changes at the same instalment
        PrepaymentAmount,    // 0 or less
        PrepaymentDate,      // before the first monthly instalment or after the last
        PrepaymentTooSmall,  // 期間短縮: less than the next instalment's (half-year's) principal
        NoPrincipal,         // 期間短縮: the next instalment repays no principal (未払利息)
        BonusShare,          // larger than the amount or than the bonus part's balance
        MonthlyShare,        // the rest larger than the monthly part's balance
        Recurring,           // a recurring row with no interval or its last before its first
    };
    Kind kind = Kind::None;
    int index = 0;
    int after = 0;  // a recurring row's occurrence concerned: the instalment it follows

    bool operator==(const Problem&) const = default;
};

// A recurring row that ended early: its occurrence after monthly instalment `after` no longer
// fitted the loan, for `why`, and neither it nor a later one was made.
struct StoppedRow {
    int row = 0;
    int after = 0;
    Problem::Kind why = Problem::Kind::None;

    bool operator==(const StoppedRow&) const = default;
};

struct Schedule {
    // The page's plan; its level payments are those the instalments start from (rounded down
    // from the exact value with PaymentRounding::Down).
    Plan plan;
    Dates dates;
    Events events;
    std::vector<Instalment> rows;  // in date order; in a bonus month the monthly one first
    Totals monthly;
    Totals bonus;
    Totals all;
    // all.payment - plan.pageTotal: the whole-yen instalments, the rounded-down interest and the
    // settling last instalments against the page's four-place payments times their count.
    Money difference;
    std::vector<StoppedRow> stopped;
};

// The unpaid interest of both series carried after each row, walked in date order: a row of a
// series carries that series' own, and a prepayment settles that of a part it repays in full.
class UnpaidCarried {
  public:
    Money after(const Instalment& row);

  private:
    Money monthly_;
    Money bonus_;
};

struct Outcome {
    std::optional<Schedule> schedule;
    Problem problem;
};

// The schedule with its events. Prepayments are made in the order of prepaymentsInOrder (by date,
// then as listed); a one-off prepayment after the loan has been repaid in full is refused as
// PrepaymentDate, while a recurring row simply ends there. A recurring row whose first
// occurrence does not fit is refused (naming that occurrence); one whose later occurrence no
// longer fits (a share above a balance, too little for a 期間短縮) ends there, in `stopped`.
Outcome simulate(const Plan& plan, const Dates& dates, const Events& events);

// Without events: level payments at the page's rate. Fails for bonus months that are not two
// different months from 1 to 12, a term outside 1 to 99 years, or amounts out of range.
std::optional<Schedule> build(const Plan& plan, const Dates& dates);

// Whole yen, rounded halves away from zero as the pages display them.
Money roundToYen(Money value);

// Whole yen with "," between groups of three; zero is "0", negative amounts have a "-".
std::string formatYen(Money value);
// Whole yen as plain digits, for spreadsheets.
std::string plainYen(Money value);

}  // namespace polvenka::schedule
