#include "schedule/loan_conditions.h"

#include <algorithm>

#include "schedule/schedule_table.h"

namespace polvenka::schedule {

namespace {

std::string yenText(Money m) { return formatYen(m) + "円"; }

}  // namespace

std::vector<Condition> conditionLines(PageKind page, const Schedule& s) {
    const Plan& p = s.plan;
    // planOf kept the loan in range and took the monthly part from it.
    const Money loan = add(p.monthlyPrincipal, p.bonusPrincipal).value_or(Money());
    const bool hasBonus = p.bonusPrincipal != Money() || p.bonusPayment != Money();
    std::array<int, 2> months = s.dates.bonusMonths;
    std::sort(months.begin(), months.end());
    return {
        {"計算", page == PageKind::Loan ? "借入額→返済額" : "返済額→借入額"},
        {"借入額", yenText(loan)},
        {"内、賞与", yenText(p.bonusPrincipal)},
        {"金利", formatPercent(p.rate) + "%"},
        {"期間", std::to_string(p.years) + "年"},
        {"返済方法", "元利均等返済"},
        {"返済開始", yearMonthText(s.dates.start)},
        {"賞与月",
         hasBonus ? std::to_string(months[0]) + "月・" + std::to_string(months[1]) + "月" : "なし"},
        {"毎月返済額", yenText(p.monthlyPayment)},
        {"賞与増額分", yenText(p.bonusPayment)},
    };
}

}  // namespace polvenka::schedule
