#pragma once

#include "schedule/event_rows.h"
#include "schedule/repayment_schedule.h"
#include "schedule/year_totals.h"

// What the schedule window's controls hold besides the page's results: the dates, the years
// its subtotals follow, and the rows of its lists as typed. A plan carries it to the window and
// back; the main window and the window's own library both see it.
namespace polvenka::ui {

struct ScheduleSetup {
    schedule::Dates dates;
    schedule::YearBasis yearBasis = schedule::YearBasis::Calendar;
    schedule::EventRows rows;
};

}  // namespace polvenka::ui
