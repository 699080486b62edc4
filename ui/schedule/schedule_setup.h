#pragma once

#include <optional>

#include "costs/costs.h"
#include "schedule/event_rows.h"
#include "schedule/repayment_schedule.h"
#include "schedule/year_totals.h"
#include "tax_credit/housing_loan_credit.h"

// What the schedule window's controls hold besides the page's results: the dates, the years
// its subtotals follow, the rows of its lists as typed, the costs and the tax-credit inputs. A plan
// carries it to the window and back; the main window and the window's own library both see it.
namespace polvenka::ui {

// A plan's second loan, which the window shows beside the first (its lists are the first's):
// the page's loan and its events, drawn up at the window's dates.
struct SecondLoanSetup {
    schedule::Plan plan;
    schedule::Events events;
};

struct ScheduleSetup {
    schedule::Dates dates;
    schedule::YearBasis yearBasis = schedule::YearBasis::Calendar;
    schedule::EventRows rows;
    costs::Costs costs;
    std::optional<tax_credit::CreditInputs> taxCredit;
    std::optional<SecondLoanSetup> second;
};

}  // namespace polvenka::ui
