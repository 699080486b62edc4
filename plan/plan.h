#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "costs/costs.h"
#include "pages/loan_page.h"
#include "pages/quote.h"
#include "pages/repayment_page.h"
#include "schedule/event_rows.h"
#include "schedule/repayment_schedule.h"
#include "schedule/schedule_events.h"
#include "schedule/year_totals.h"
#include "tax_credit/housing_loan_credit.h"

// A plan: everything that decides the figures of one page and its repayment schedule, as typed
// values rather than widget texts, with a name and a memo. The window, the command line and the
// plan file all go through it.
namespace polvenka::plan {

// How the schedule rounds a level payment to whole yen: the schedule's own choice.
using schedule::PaymentRounding;

// A row of the 繰上げ返済 list.
struct PrepaymentEntry {
    int after = 1;            // right after monthly instalment N
    std::int64_t amount = 0;  // whole yen
    schedule::PrepaymentKind kind = schedule::PrepaymentKind::ShortenTerm;
    std::int64_t toBonus = 0;       // 返済額軽減型: the part that goes to the bonus part
    std::optional<int> everyYears;  // a recurring row when present
    std::optional<int> last;        // a recurring row's last instalment; none is the term's

    bool operator==(const PrepaymentEntry&) const = default;
};

// A row of the 金利 list: the rate as typed, in percent.
struct RateEntry {
    int from = 1;
    std::string rate;

    bool operator==(const RateEntry&) const = default;
};

struct ScheduleSettings {
    schedule::YearMonth start;  // the first monthly instalment
    std::array<int, 2> bonusMonths{6, 12};
    schedule::YearBasis subtotals = schedule::YearBasis::Calendar;
    schedule::Method method = schedule::Method::Level;
    PaymentRounding paymentRounding = PaymentRounding::Nearest;
    schedule::PaymentRules paymentRules = schedule::PaymentRules::FiveYearsAnd125Percent;
    schedule::UnpaidInterest unpaidInterest = schedule::UnpaidInterest::WithLastInstalment;

    bool operator==(const ScheduleSettings&) const = default;
};

// Two loans in one plan, both starting in the plan's start month with its bonus months.
// ミックスローン: one borrower; the plan's figures are those of the two schedules summed month by
// month, with one tax credit (the plan's) on the summed year-end balances.
// ペアローン: two borrowers, two contracts; each loan has its own costs and its own tax credit,
// and the plan's credit is the two added.
enum class LoanKind { Mix, Pair };

// The second loan: a loan page's entries and everything of the schedule that is a loan's own.
// Its prepayments and rate rows are its own; the start and bonus months are the plan's.
struct SecondLoan {
    LoanKind kind = LoanKind::Mix;
    std::int64_t amount = 0;       // the loan, whole yen
    std::int64_t bonusAmount = 0;  // the part of it repaid at bonus times
    int years = 0;
    std::string rate;  // in percent, as typed
    schedule::Method method = schedule::Method::Level;
    PaymentRounding paymentRounding = PaymentRounding::Nearest;
    schedule::PaymentRules paymentRules = schedule::PaymentRules::FiveYearsAnd125Percent;
    schedule::UnpaidInterest unpaidInterest = schedule::UnpaidInterest::WithLastInstalment;
    std::vector<PrepaymentEntry> prepayments;
    std::vector<RateEntry> rateChanges;
    costs::Costs costs;
    // ペアローン only: the second borrower's own inputs.
    std::optional<tax_credit::CreditInputs> taxCredit;

    bool operator==(const SecondLoan&) const = default;
};

struct Plan {
    PageKind page = PageKind::Loan;
    // The page's four entries. On the loan page the loan and its bonus part, on the repayment
    // page the monthly and the bonus-time repayments; whole yen, 0 for an empty box.
    std::int64_t amount = 0;
    std::int64_t bonusAmount = 0;
    int years = 0;
    std::string rate;  // in percent, as typed: "0.375"
    ScheduleSettings schedule;
    std::vector<PrepaymentEntry> prepayments;
    std::vector<RateEntry> rateChanges;
    // What the loan costs besides its interest: none of them unless chosen.
    costs::Costs costs;
    // 住宅ローン控除: reckoned only with a move-in month and the home's price.
    std::optional<tax_credit::CreditInputs> taxCredit;
    // The fields above are the first loan; a plan of two loans has the second here.
    std::optional<SecondLoan> secondLoan;
    std::string name;
    std::string memo;

    bool operator==(const Plan&) const = default;
};

// One loan of a plan as a plan of its own, which every one-loan rule takes: part 1 is the plan
// without its second loan, part 2 the second loan with the plan's page (the loan page), start,
// bonus months and subtotals. A ミックスローン's credit is the sum's, so neither part has one;
// a ペアローン's parts have each their own. A plan of one loan is its own part 1.
Plan partOf(const Plan& plan, int part);

// The most an amount box holds: eleven digits.
inline constexpr std::int64_t kLargestAmount = 99'999'999'999;
// The schedule window's start year box takes these years.
inline constexpr int kFirstStartYear = 1900;
inline constexpr int kLastStartYear = 9999;

// The four entry texts as the page's boxes show them: "30,000,000", "", "35", "0.375".
std::array<std::string, 4> entryTexts(const Plan& plan);
LoanFields loanFields(const Plan& plan);
RepaymentFields repaymentFields(const Plan& plan);
// The page's calculation on the plan's entries.
Answer calculate(const Plan& plan);

// The schedule window's lists as it shows them.
schedule::EventRows eventRows(const Plan& plan);

// The lists' rows as typed values, read by the lists' own rules; the problem names the row.
struct ReadRows {
    std::optional<std::vector<PrepaymentEntry>> prepayments;
    std::vector<RateEntry> rateChanges;
    schedule::EventProblem problem;  // when there are none
};
ReadRows entriesOf(const schedule::EventRows& rows, int termMonths);

// The engine's dates and events of the plan, with rowOfOrigin as readEvents gives it, as the
// lists read them: a recurring row without a last instalment ends with the term, and a typed 0
// is no interval or end, which the engine refuses. Amounts within ±kLargestAmount.
schedule::Dates datesOf(const Plan& plan);
schedule::ReadEvents eventsOf(const Plan& plan);

// "2027-04", and back: a month from 1900-01 to 9999-12 written YYYY-MM (the month may have one
// digit when read).
std::string monthText(schedule::YearMonth month);
std::optional<schedule::YearMonth> readMonth(std::string_view text);
// Two different months from 1 to 12.
bool validBonusMonths(const std::array<int, 2>& months);

}  // namespace polvenka::plan
