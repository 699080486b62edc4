#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "core/money.h"
#include "core/rate.h"
#include "costs/costs.h"
#include "schedule/repayment_schedule.h"
#include "schedule/schedule_events.h"
#include "tax_credit/credit_table.h"
#include "tax_credit/housing_loan_credit.h"

// 借り換え: whether moving a loan to a new one pays, and from which month. The current loan is
// repaid in full (its balance with its unpaid interest) by a new loan of that amount, drawn up
// by the same schedule engine with its costs; the two are compared month by month from the
// refinancing on.
namespace polvenka::refinance {

// The current loan as it runs: its plan with its dates and events, refinanced right after
// monthly instalment `after` and the other rows of that date (a bonus instalment, prepayments).
struct RunningLoan {
    schedule::Plan plan;
    schedule::Dates dates;
    schedule::Events events;
    int after = 0;
};

// The current loan from the lender's statement: its balance, the monthly instalments left and
// its rate. Without the monthly payment it is the level payment of the balance over those
// months, rounded as `rounding` says. dates.start is the month of the next instalment, which is
// also the new loan's first; the bonus months are the new loan's.
struct Statement {
    Money balance;
    int monthsLeft = 0;
    Rate rate;
    std::optional<Money> monthlyPayment;
    schedule::PaymentRounding rounding = schedule::PaymentRounding::Nearest;
    schedule::Dates dates;
};

// The new loan: its amount is what repays the current one (with the costs when they are
// borrowed); its rate rows count from its own first instalment.
struct NewLoan {
    Rate rate;
    std::vector<schedule::RateChange> rateChanges;
    int years = 0;
    Money bonusPart;
    schedule::Method method = schedule::Method::Level;
    schedule::PaymentRounding rounding = schedule::PaymentRounding::Nearest;
    costs::Costs costs;
    Money guaranteeRefund;  // 保証料の返戻 that the old guarantor pays back
};

struct Input {
    std::variant<RunningLoan, Statement> current;
    NewLoan next;
    std::vector<costs::StampTaxBand> stampTaxBands;  // for 印紙税 auto
    // 住宅ローン控除 of the current loan (a running loan's: a statement has no first
    // instalment to count the years and the ten-year rule from), which the new loan continues,
    // reckoned by the table.
    std::optional<tax_credit::CreditInputs> taxCredit;
    const tax_credit::CreditTable* creditTable = nullptr;
};

// Why there is no comparison: the field concerned, and the schedule's or the costs' own
// problem where one of them refused.
struct Refusal {
    enum class Kind {
        None,
        After,            // not from 1 to before the current loan's last instalment
        Balance,          // 0 or less, or beyond what an amount box holds
        MonthsLeft,       // not from 1 to 1,188 (99 years)
        Payment,          // 0 or less, or not above the first month's interest
        CurrentSchedule,  // the current loan's schedule refused: see schedule
        NewYears,         // not from 1 to 99
        NewBonusPart,     // above the new loan
        NewSchedule,      // the new loan's schedule refused (a rate row): see schedule
        Costs,            // see costs
        Refund,           // below 0 or beyond what an amount box holds
        CreditStatement,  // the tax credit with a statement: it needs the loan from its start
        CreditTable,      // the tax credit without its table
        TaxCredit,        // the credit refused: see credit
        OutOfRange,       // a figure beyond what Money holds
    };
    Kind kind = Kind::None;
    schedule::Problem schedule;
    costs::Problem costs;
    tax_credit::CreditRefusal credit = tax_credit::CreditRefusal::YearNotInTable;

    bool operator==(const Refusal&) const = default;
};

// One side from the refinancing on.
struct Side {
    Money firstMonthly;  // the first monthly instalment's payment (0 when none is left)
    Money firstBonus;    // the first bonus instalment's
    Money payments;      // every payment left
    Money interest;      // the interest in them
    int months = 0;      // months from the refinancing to the last instalment, both included
};

// Month `month` of the comparison (1: the month of the new loan's first instalment and of the
// current loan's next), each side's payments and interest that month and its balance after
// them, and the cumulative difference: the current loan's payments to the end of the month less
// the new loan's, less the costs paid in cash and plus the refund (both at month 0).
struct Month {
    int month = 0;
    Money currentPayment;
    Money currentInterest;
    Money currentBalance;
    Money newPayment;
    Money newInterest;
    Money newBalance;
    Money cumulative;

    bool operator==(const Month&) const = default;
};

// 住宅ローン控除 after the refinancing: the years of the credit from that of the new loan's
// first instalment on, on the current loan's year-end balances as it continues, and on the new
// loan's, whose credit continues the move-in's for the years left (the scaled base of
// tax_credit::housingLoanCredit when the new loan is larger than the balance it repays). The
// years before are the same on both sides and are not compared.
struct Credits {
    int fromYear = 0;
    tax_credit::CreditOutcome current;  // every year of the move-in's, as the current loan runs
    tax_credit::CreditOutcome next;     // with the years before the new loan's marked Refinanced
    Money currentLeft;                  // the credits received from fromYear on
    Money nextLeft;
    // 借り換えメリット net of the credit: merit - currentLeft + nextLeft.
    Money meritWithCredit;
};

struct Comparison {
    Money payoff;  // what repays the current loan: both parts' balances and the unpaid interest
    Money balanceBefore;  // the balances alone, just before the refinancing
    Side current;
    Side next;
    costs::Reckoned costs;  // on the payoff
    bool costsBorrowed = false;
    Money costsInCash;  // the costs unless borrowed
    Money refund;
    Money newTotal;  // the new loan's payments + the costs paid in cash - the refund
    // 借り換えメリット: the current loan's payments left - newTotal; negative when it does not
    // pay. Equal to the last month's cumulative difference.
    Money merit;
    // The first month from which the cumulative difference stays above 0 to the end of both
    // loans; none when it never does.
    std::optional<int> breakEven;
    std::vector<Month> months;           // from 1 to the later of the two last instalments
    schedule::Schedule currentSchedule;  // the current loan's, from the start (statement: now)
    int currentFrom = 0;  // the month index of its first row left, the comparison's month 1
    schedule::Schedule newSchedule;  // with its costs
    std::optional<Credits> credits;  // with the current loan's credit inputs
};

struct Outcome {
    std::optional<Comparison> comparison;
    Refusal refusal;  // when there is none
};

Outcome compare(const Input& input);

// The most an amount box holds, the bound of a balance, a loan and a refund.
inline constexpr std::int64_t kLargestYen = 99'999'999'999;

}  // namespace polvenka::refinance
