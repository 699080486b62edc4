#pragma once

#include <string>
#include <vector>

#include "costs/costs.h"
#include "schedule/text/loan_conditions.h"

// The costs block that follows the loan's conditions: what the costs are, whether they are
// borrowed, and the rate before its add-ons with each add-on apart. The conditions themselves
// show the schedule's loan (with borrowed costs) and its rate (with the add-ons).
namespace polvenka::costs {

// 借入額（諸費用前） and 金利（上乗せ前） where they differ from the conditions',
// 保証料（金利上乗せ） and 団信の特約 with the instalments they cover, each item at the start with
// how it was reckoned, 諸費用合計 and 諸費用の支払い (借入に含める or 現金), in that order.
std::vector<schedule::Condition> costConditionLines(const Costs& costs, const Reckoned& reckoned,
                                                    const schedule::Plan& page, int termMonths);

// The rules of the costs in use, one sentence each, for the footnote under the conditions:
// each rule as costs.cpp applies it.
std::vector<std::string> costFootnote(const Costs& costs);

}  // namespace polvenka::costs
