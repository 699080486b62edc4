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
    std::vector<schedule::Condition> costConditions;
};

struct Evaluation {
    std::optional<Figures> figures;
    FileProblem problem;  // when there are none: which entry, row, cost or rule refused
};

Evaluation evaluate(const Plan& plan, const RuleTables& tables);

// The file names of the tables in share/polvenka/.
inline constexpr const char* kStampTaxTableFile = "stamp_tax_bands.tsv";
inline constexpr const char* kTaxCreditTableFile = "housing_loan_credit.tsv";

}  // namespace polvenka::plan
