#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "costs/costs.h"
#include "pages/quote.h"
#include "plan/plan.h"
#include "schedule/repayment_schedule.h"
#include "tax_credit/housing_loan_credit.h"

// The plan file (.polvenka): JSON in UTF-8, "format": "polvenka-plan" and "version": 1 at the
// top, amounts as integers of whole yen, rates as strings holding the typed decimal, months as
// "YYYY-MM", choices as fixed English words. Reading is strict: anything the window or the
// command line would refuse is refused, with the JSON path and the value.
namespace polvenka::plan {

inline constexpr int kFileVersion = 1;
inline constexpr std::size_t kLargestFile = std::size_t{1} << 20;  // 1 MiB
inline constexpr std::string_view kFileExtension = ".polvenka";
inline constexpr std::string_view kMimeType = "application/x-polvenka-plan";

// Why a file or a plan is refused.
struct FileProblem {
    enum class Kind {
        TooLarge,      // count: its size
        NotJson,       // count: the byte where reading stopped; detail: the parser's words
        TooDeep,       // nested deeper than any plan
        TooLong,       // a list longer than any plan's
        NotAPlan,      // no "format": "polvenka-plan" at the top
        NewerVersion,  // a version this program does not know yet
        Version,       // not a version at all (0, negative)
        UnknownKey,
        DuplicateKey,
        MissingKey,
        WrongType,    // detail: what the key takes
        BeyondExact,  // an integer beyond 2^53, which many JSON readers cannot hold exactly
        Amount,       // whole yen from 0 to 99,999,999,999
        Years,        // 1 to 99
        Rate,         // not a percentage the rate box reads, from 0 to 100
        Month,        // not YYYY-MM from 1900-01 to 9999-12
        BonusMonths,  // not two different months from 1 to 12
        Choice,       // detail: the words it takes, "level, equal-principal"
        WholeNumber,  // an instalment or interval beyond what a list cell holds
        Page,         // the page refuses its entries: refusal
        Schedule,     // the schedule refuses its events: events
        Unreadable,   // the file cannot be read: count is the system's error number
        Costs,        // the costs cannot be reckoned or put in the schedule: costs
        TaxCredit,    // the tax credit cannot be reckoned: credit
        Table,        // a table of rules is missing or unreadable: detail names it; count is
                      // the line, 0 for the whole table
    };
    Kind kind = Kind::NotJson;
    std::string path;   // "prepayments[2].amount"; empty for the file as a whole
    std::string value;  // the value as JSON text, "-5"; empty where there is none
    std::string detail;
    std::size_t count = 0;
    Refusal refusal = Refusal::OutOfRange;
    schedule::EventProblem events;  // Schedule: the row, field and rule
    costs::Problem costs;
    tax_credit::CreditRefusal credit = tax_credit::CreditRefusal::YearNotInTable;

    bool operator==(const FileProblem& other) const {
        return kind == other.kind && path == other.path && value == other.value;
    }
};

enum class Language { English, Japanese };

// One line: "prepayments[2].amount: -5: …".
std::string describe(const FileProblem& problem, Language language);
// The words alone, without the path and value: what a window shows where it was typed.
std::string reason(const FileProblem& problem, Language language);

// Whether the plan is one the window and the command line accept: its entries compute, and its
// schedule can be drawn up with its events.
// A plan of two loans: each loan as a plan of its own (partOf), the second's problems at its
// place in the file.
std::optional<FileProblem> check(const Plan& plan);
// The same check of a one-loan plan, keeping in scheduled the schedule of its loan without costs
// that the check runs, for the figures to take when the costs leave it as it is.
std::optional<FileProblem> check(const Plan& plan, std::optional<schedule::Schedule>& scheduled);

// A problem of a plan's second loan, found on it as a plan of its own, where the file holds it:
// "entries.rate" is "secondLoan.rate", "prepayments[0].amount" "secondLoan.prepayments[0].amount";
// the start and bonus months, which are the plan's, stay as they are.
FileProblem inSecondLoan(FileProblem problem);

struct ReadPlan {
    std::optional<Plan> plan;
    FileProblem problem;  // when there is none
};

ReadPlan readPlan(std::string_view bytes);
// The file at path: no more than kLargestFile + 1 bytes are read of it, and only a regular file
// (or a link to one) is read at all. The problem names no path: the caller names the file.
ReadPlan readPlanFile(const std::string& path);

// The file's bytes: the same plan always gives the same bytes, two-space indents, keys in a
// fixed order, a line feed at the end.
std::string writePlan(const Plan& plan);

}  // namespace polvenka::plan
