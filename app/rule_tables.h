#pragma once

#include <optional>

#include "costs/costs.h"
#include "plan/plan_figures.h"
#include "tax_credit/credit_table.h"

// The dated tables of rules installed with the program (share/polvenka/), read once for the
// whole run: the window, the comparison and the command line evaluate plans against them.
namespace polvenka::app {

struct InstalledTables {
    std::optional<costs::StampTaxTable> stampTax;  // none when it cannot be read
    std::optional<tax_credit::CreditTable> taxCredit;
    // Why a table cannot be used: Table, with the file's name and the line (0: the file).
    std::optional<plan::FileProblem> stampTaxProblem;
    std::optional<plan::FileProblem> taxCreditProblem;

    // The tables that could be read; a plan that needs another is refused naming it.
    plan::RuleTables rules() const;
};

const InstalledTables& installedTables();

// The plan's figures against the installed tables; a table's own problem (its line) is given
// where the plan needed it.
plan::Evaluation evaluateInstalled(const plan::Plan& plan);
// The same for a page's answer with the schedule window's choices.
plan::Evaluation evaluateInstalled(const Quote& quote, const plan::Choices& choices);
// A plan of two loans from each loan's figures (plan::bothLoans).
plan::Evaluation evaluateInstalled(plan::Figures first, plan::Figures second, plan::LoanKind kind,
                                   const std::optional<tax_credit::CreditInputs>& mixCredit);

}  // namespace polvenka::app
