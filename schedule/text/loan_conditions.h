#pragma once

#include <string>
#include <vector>

#include "pages/quote.h"
#include "schedule/repayment_schedule.h"

// Which loan a schedule is for, as a lender's 返済予定表 begins: the window, the CSV file, the
// printout and the command line show these same lines.
namespace polvenka::schedule {

struct Condition {
    std::string caption;  // "借入額"
    std::string value;    // "30,000,000円"

    bool operator==(const Condition&) const = default;
};

// 計算 (the page), 借入額, 内、賞与, 金利 (the rate as typed), 期間, 返済方法, 返済額の端数 (only
// when rounded down: by default the payments are the page's), 返済開始, 賞与月,
// 毎月返済額 and 賞与増額分 (those of the first instalments for 元金均等返済), in that order,
// amounts in whole yen grouped by three.
std::vector<Condition> conditionLines(PageKind page, const Schedule& schedule);

}  // namespace polvenka::schedule
