#include "schedule/text/year_label.h"

#include "schedule/text/schedule_table.h"

namespace polvenka::schedule {

std::string yearLabel(const YearSpan& y, YearBasis basis) {
    if (basis == YearBasis::Repayment)
        return std::to_string(y.year + 1) + "年目 (" + yearMonthText(y.first) + "〜" +
               yearMonthText(y.last) + ")";
    const std::string year = std::to_string(y.first.year) + "年";
    if (y.first.month == 1 && y.last.month == 12) return year;
    return year + " (" + std::to_string(y.first.month) + "月〜" + std::to_string(y.last.month) +
           "月)";
}

}  // namespace polvenka::schedule
