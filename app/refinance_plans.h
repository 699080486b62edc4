#pragma once

#include <optional>
#include <string>

#include "plan/plan.h"
#include "refinance/refinance.h"

// The two sides of a refinance as plans, which the plan file saves and the comparison window
// shows as columns.
namespace polvenka::app {

struct SidePlan {
    std::optional<plan::Plan> plan;
    // Why there is no plan, or what the plan does not hold; in Japanese, for the window.
    std::string note;
};

// The current loan as it continues: the plan it was opened on, whole from its first
// instalment (the instalments already paid included). A lender's statement is a loan of its
// balance over the months left when they are whole years and the payment is the level one
// (the page's, of that balance); other statements are no plan.
SidePlan currentSide(const std::optional<plan::Plan>& opened, const refinance::Input& input);

// The new loan: a loan page of the amount repaid over its years at its rate from its first
// instalment, with its bonus part, rounding, rate rows and costs; the credit inputs continued
// with the balance it repaid (taxCredit.refinancedBalance), so that its credit is the scaled
// one of the comparison.
SidePlan newSide(const refinance::Input& input, const refinance::Comparison& comparison);

}  // namespace polvenka::app
