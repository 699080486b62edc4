#pragma once

#include <optional>

#include "schedule/repayment_schedule.h"

// Two loans repaid side by side (a ミックスローン, a ペアローン) as one schedule: what the
// borrowers pay and owe together, month by month.
namespace polvenka::schedule {

// The two schedules of loans that start in the same month with the same bonus months, summed:
// - each month's monthly instalments are one row, and so are its bonus ones: payment, principal
//   and interest added, the balance and the unpaid interest of that series of both loans after
//   them, the total balance of both loans; a loan that has no such instalment that month (its
//   term has ended, it has no bonus part) adds nothing but its balances;
// - each prepayment stays a row of its own (it belongs to one loan), after the instalments of its
//   month, the first loan's before the second's, its balance that of both loans after it;
// - monthsRemoved is how much earlier the last instalment of the two falls, so that the sum's
//   term is that of the longer loan as prepayments shorten it;
// - the plan adds the principals, payments and page totals, its years those of the longer loan;
//   there is no one rate: the plan's is 0, an instalment row's that of a loan whose payment is
//   set anew there (else 0), a prepayment's its loan's; the events and stopped rows are the
//   loans' own, left out;
// - the totals are the two loans' added, so the sum ties out to the yen with its parts.
// Nothing when a total is beyond what an amount holds.
std::optional<Schedule> sumOf(const Schedule& first, const Schedule& second);

}  // namespace polvenka::schedule
