#pragma once

#include <vector>

#include "schedule/repayment_schedule.h"

// The schedule's rows (instalments and prepayments) added up by year, for the subtotal rows and
// the chart.
namespace polvenka::schedule {

// Calendar years (1月〜12月) are how a borrower reads a loan: the 12月 balance is the one that
// the tax office's 住宅ローン控除 and the lender's yearly 残高証明書 use. Repayment years count
// twelve months from the start month.
enum class YearBasis { Calendar, Repayment };

// One year's instalments.
struct YearSpan {
    int index = 0;  // 0-based, in date order
    int year = 0;   // the calendar year, or the 0-based repayment year
    // The months of the term that the year covers: a calendar year can start after 1月 (the
    // first) or end before 12月 (the last).
    YearMonth first;
    YearMonth last;
    Totals totals;
    Money balance;             // of both series after the year's last instalment
    std::size_t firstRow = 0;  // the year's instalments in Schedule::rows: [firstRow, endRow)
    std::size_t endRow = 0;
};

// Each year that has instalments, in date order. Every instalment is in exactly one year, so
// the years add up to the schedule's totals whatever the basis.
std::vector<YearSpan> yearTotals(const Schedule& schedule, YearBasis basis);

}  // namespace polvenka::schedule
