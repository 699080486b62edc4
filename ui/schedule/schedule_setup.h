#pragma once

#include <array>
#include <optional>
#include <string>

#include "costs/costs.h"
#include "plan/plan.h"
#include "schedule/event_rows.h"
#include "schedule/repayment_schedule.h"
#include "schedule/year_totals.h"
#include "tax_credit/housing_loan_credit.h"

// What the schedule window's controls hold besides the page's results: the dates, the years
// its subtotals follow, the rows of its lists as typed, the costs and the tax-credit inputs. A plan
// carries it to the window and back; the main window and the window's own library both see it.
namespace polvenka::ui {

// A plan's second loan as the window's controls hold it: the four boxes' texts as typed
// ("10,000,000", "", "35", "1.2"), its own lists with its method and rounding, its costs, and for
// a ペアローン the second borrower's tax-credit inputs. Its start and bonus months are the plan's.
struct SecondLoanSetup {
    plan::LoanKind kind = plan::LoanKind::Mix;
    std::array<std::string, 4> entries;
    schedule::EventRows rows;
    costs::Costs costs;
    std::optional<tax_credit::CreditInputs> taxCredit;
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
