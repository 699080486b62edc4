#pragma once

#include <string>
#include <utility>
#include <vector>

#include "schedule/repayment_schedule.h"

// What a schedule's events change, as caption and figure pairs: shown beside the window's totals
// and printed by the command line's summary.
namespace polvenka::schedule {

using SummaryLine = std::pair<std::string, std::string>;

// With prepayments: against the same loan without them.
std::vector<SummaryLine> prepaymentSummary(const Schedule& schedule);
// With rate changes: against the same loan at the starting rate throughout.
std::vector<SummaryLine> rateSummary(const Schedule& schedule);
// Against the other repayment method on the same loan and events.
std::vector<SummaryLine> methodSummary(const Schedule& schedule);

// The same against the other schedule's outcome, drawn up already: without the prepayments,
// without the rate changes, with the other method.
std::vector<SummaryLine> prepaymentSummary(const Schedule& schedule, const Outcome& without);
std::vector<SummaryLine> rateSummary(const Schedule& schedule, const Outcome& without);
std::vector<SummaryLine> methodSummary(const Schedule& schedule, const Outcome& other);

// The schedule's total against the page's 返済総額, in a sentence: with events, that the page's
// total is of the loan without them; else the difference and where it comes from.
std::string differenceNote(const Schedule& schedule);
// The same for a schedule of the page's loan with costs in it: where borrowed costs or a rate
// add-on made it another loan, that the page's total is of the loan without them.
std::string differenceNote(const Schedule& schedule, const Plan& page);

}  // namespace polvenka::schedule
