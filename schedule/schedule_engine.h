#pragma once

#include "schedule/repayment_schedule.h"

// The one walk over the instalment dates that makes every schedule: level or equal-principal
// instalments, rate changes with their payment rules, unpaid interest, and prepayments.
namespace polvenka::schedule {

// The rows in date order, and the totals of each series; the yearly subtotals, the totals of
// both and the difference with the page's total are left to the caller.
Outcome runEngine(const Plan& plan, const Dates& dates, const Events& events);

}  // namespace polvenka::schedule
