#pragma once

#include <vector>

#include "core/money.h"
#include "schedule/repayment_schedule.h"

// The lines the comparison's charts draw of each plan, on a common axis of years from the month
// before each plan's first instalment, so that plans starting in different months lie over one
// another.
namespace polvenka::compare {

struct Point {
    double years = 0;
    Money amount;
};

// The balance of both parts at the start (the loan) and after each month with an instalment or
// a prepayment, at the end of that month.
std::vector<Point> balancePoints(const schedule::Schedule& schedule);

// The monthly instalment's payment as steps: it holds from its month to the next, so a change
// (a rate row, a review, a 返済額軽減型 prepayment) is a vertical step. Only the points where it
// changes, and the end of the last month.
std::vector<Point> paymentSteps(const schedule::Schedule& schedule);

}  // namespace polvenka::compare
