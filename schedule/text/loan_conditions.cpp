#include "schedule/text/loan_conditions.h"

#include <algorithm>

#include "schedule/text/schedule_table.h"

namespace polvenka::schedule {

namespace {

std::string yenText(Money m) { return formatYen(m) + "円"; }

// The payment of a series' first instalment; 0 without one.
Money firstPayment(const Schedule& s, Series series) {
    for (const Instalment& r : s.rows)
        if (r.series == series) return r.payment;
    return Money();
}

}  // namespace

std::vector<Condition> conditionLines(PageKind page, const Schedule& s) {
    const Plan& p = s.plan;
    // planOf kept the loan in range and took the monthly part from it.
    const Money loan = add(p.monthlyPrincipal, p.bonusPrincipal).value_or(Money());
    const bool hasBonus = p.bonusPrincipal != Money() || p.bonusPayment != Money();
    std::array<int, 2> months = s.dates.bonusMonths;
    std::sort(months.begin(), months.end());
    // Level payments are the page's; equal principal pays less each time, from the first.
    const bool level = s.events.method == Method::Level;
    std::vector<Condition> lines{
        {"計算", page == PageKind::Loan ? "借入額→返済額" : "返済額→借入額"},
        {"借入額", yenText(loan)},
        {"内、賞与", yenText(p.bonusPrincipal)},
        {"金利", formatPercent(p.rate) + "%"},
        {"期間", std::to_string(p.years) + "年"},
        {"返済方法", level ? "元利均等返済" : "元金均等返済"},
        {"返済開始", yearMonthText(s.dates.start)},
        {"賞与月",
         hasBonus ? std::to_string(months[0]) + "月・" + std::to_string(months[1]) + "月" : "なし"},
        {level ? "毎月返済額" : "毎月返済額（初回）",
         yenText(level ? p.monthlyPayment : firstPayment(s, Series::Monthly))},
        {level ? "賞与増額分" : "賞与増額分（初回）",
         yenText(level ? p.bonusPayment : firstPayment(s, Series::Bonus))},
    };
    // 返済額の端数, where the payments are not the page's: rounded down, the last instalment
    // settling the rest.
    if (level && s.events.paymentRounding == PaymentRounding::Down)
        lines.insert(lines.begin() + 6, {"返済額の端数", "切り捨て"});
    return lines;
}

}  // namespace polvenka::schedule
