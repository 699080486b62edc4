#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/money.h"
#include "costs/costs.h"
#include "pages/quote.h"
#include "plan/plan.h"
#include "plan/plan_file.h"
#include "schedule/repayment_schedule.h"
#include "schedule/text/loan_conditions.h"
#include "tax_credit/credit_table.h"
#include "tax_credit/housing_loan_credit.h"

// Everything a plan comes to: the page's figures, the schedule with the costs in it, what is
// paid in all, the effective rate and the tax credit. The window, the command line, the
// comparison and refinancing all read a plan's figures from here, so each figure has one rule.
namespace polvenka::plan {

// The dated tables the rules read, installed with the program; the caller reads them. A plan
// that needs a table it is not given is refused, naming the table.
struct RuleTables {
    const std::vector<costs::StampTaxBand>* stampTax = nullptr;
    const tax_credit::CreditTable* taxCredit = nullptr;
};

// A plan of two loans has the figures of each, and its own are those of the two together: the
// quote and the loan add up the two loans' whole-yen figures (the loan page's: payments and
// 返済総額), the schedule is the two summed month by month (schedule_sum.h), the costs, 総支払額
// and 実質負担 add up, and 実質年率 is that of the summed payments against the summed amounts
// received. The tax credit: a ミックスローン's one credit on the summed year-end balances, a
// ペアローン's two credits added year by year (bothCredits).
struct Figures {
    Quote quote;                        // the page's answer
    schedule::Plan loan;                // the page's loan, before costs
    schedule::Schedule schedule;        // of the loan with its costs: borrowed costs, rate add-ons
    costs::Reckoned costs;              // paid at the start
    Money paidInAll;                    // 総支払額: every payment, with the costs paid in cash
    std::optional<long> effectiveRate;  // 実質年率, thousandths of a percent
    std::optional<tax_credit::CreditOutcome> taxCredit;
    Money netCost;  // 実質負担: 総支払額 less the credits (総支払額 without a credit)
    // The costs block that follows the conditions; empty without costs.
    // (Each loan's, for two loans: in `loans`.)
    std::vector<schedule::Condition> costConditions;
    // A plan of two loans: the first's figures and the second's; empty for one loan.
    std::vector<Figures> loans;
};

struct Evaluation {
    std::optional<Figures> figures;
    FileProblem problem;  // when there are none: which entry, row, cost or rule refused
};

Evaluation evaluate(const Plan& plan, const RuleTables& tables);

// What evaluate does for one loan once the plan is read and checked: the figures of a page's
// answer with the schedule window's dates and events as read from its rows (read.events
// present), its costs and its tax-credit inputs. The schedule window computes through it, so
// that its figures are the plan's.
struct Choices {
    schedule::Dates dates;
    const schedule::ReadEvents* read = nullptr;
    const schedule::EventRows* rows = nullptr;  // the rows read, for naming a refused one
    costs::Costs costs;
    std::optional<tax_credit::CreditInputs> taxCredit;
    // The loan's schedule without costs, when already run: taken (moved from) where the costs
    // leave the loan and its events as they are, instead of running it again.
    std::optional<schedule::Schedule>* withoutCosts = nullptr;
};
Evaluation evaluateQuote(const Quote& quote, const Choices& choices, const RuleTables& tables);

// The figures of a plan of two loans from each loan's, each evaluated as a plan of its own (its
// part: a ミックスローン's parts without a credit), as evaluate gives them: the sum's, with the two
// in `loans`. A ミックスローン's one credit, mixCredit, is reckoned on the summed balances; a
// ペアローン's is its loans' two (bothCredits).
Evaluation bothLoans(Figures first, Figures second, LoanKind kind,
                     const std::optional<tax_credit::CreditInputs>& mixCredit,
                     const RuleTables& tables);

// A ペアローン's two credits as one, year by year: each year's figures are the two borrowers'
// added (a year only one of them has is that one's), exceedsInterest where either's is; the
// limit row and the year the ten-year rule ends a credit are the first borrower's, each
// borrower's own being in that loan's figures. 控除合計 is the two totals added.
tax_credit::CreditOutcome bothCredits(const tax_credit::CreditOutcome& first,
                                      const tax_credit::CreditOutcome& second);

// The file names of the tables in share/polvenka/.
inline constexpr const char* kStampTaxTableFile = "stamp_tax_bands.tsv";
inline constexpr const char* kTaxCreditTableFile = "housing_loan_credit.tsv";

}  // namespace polvenka::plan
