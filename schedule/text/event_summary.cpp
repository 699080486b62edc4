#include "schedule/text/event_summary.h"

#include <optional>

#include "schedule/schedule_comparison.h"
#include "schedule/text/schedule_table.h"

namespace polvenka::schedule {

namespace {

std::string yen(Money m) { return formatYen(m) + "円"; }

std::string signedYen(Money m) { return (m > Money() ? "+" : "") + formatYen(m) + "円"; }

const char* methodName(Method m) { return m == Method::Level ? "元利均等返済" : "元金均等返済"; }

}  // namespace

std::vector<SummaryLine> prepaymentSummary(const Schedule& s) {
    if (s.events.prepayments.empty() && s.events.recurring.empty()) return {};
    const std::optional<Comparison> c = compareWith(s, withoutPrepayments(s.events));
    if (!c) return {};
    std::vector<SummaryLine> lines{{"繰上げ返済額（実際）", yen(c->now.prepaid)}};
    // The row's 返済額 and this line count the unpaid interest a payoff settles: said where there
    // is any.
    if (c->now.prepaidInterest > Money())
        lines.push_back({"内、未払利息の精算", yen(c->now.prepaidInterest)});
    lines.insert(lines.end(),
                 {
                     {"利息軽減額", yen(c->interestSaved)},
                     {"完済年月", yearMonthText(addMonths(s.dates.start, c->now.lastMonthIndex))},
                     {"短縮期間", std::to_string(c->monthsEarlier) + "か月"},
                     {"返済総額（繰上げ返済なし）", yen(c->other.payments)},
                     {"利息総額（繰上げ返済なし）", yen(c->other.interest)},
                 });
    // The payment of each part after the last 返済額軽減 that lowered it.
    const auto lowered = [&s](Series series) -> const Instalment* {
        const Instalment* found = nullptr;
        for (std::size_t i = 0; i < s.rows.size(); ++i) {
            const Instalment& r = s.rows[i];
            if (r.series != Series::Prepayment || !r.revised ||
                (series == Series::Monthly ? r.toMonthly : r.toBonus) <= Money())
                continue;
            for (std::size_t j = i + 1; j < s.rows.size(); ++j)
                if (s.rows[j].series == series) {
                    found = &s.rows[j];
                    break;
                }
        }
        return found;
    };
    if (const Instalment* monthly = lowered(Series::Monthly))
        lines.push_back({"軽減後の毎月返済額", yen(monthly->payment)});
    if (const Instalment* bonus = lowered(Series::Bonus))
        lines.push_back({"軽減後の賞与返済額", yen(bonus->payment)});
    // What was asked, where a 期間短縮 used less of it.
    if (c->now.asked != *subtract(c->now.prepaid, c->now.prepaidInterest))
        lines.push_back({"繰上げ返済額（指定）", yen(c->now.asked)});
    return lines;
}

std::string differenceNote(const Schedule& s) {
    const std::string pageTotal = formatYen(s.plan.pageTotal);
    // The page's total is that of level payments at its rate, without events.
    if (s.events != Events{})
        return "この表は返済方法・繰上げ返済・金利の変更を反映しています。画面の返済総額 " +
               pageTotal + "円は、それらのない元利均等返済の額です。";
    if (s.difference == Money())
        return "この表の返済額合計は画面の返済総額 " + pageTotal + "円と一致します。";
    return "画面の返済総額 " + pageTotal + "円との差：" + signedYen(s.difference) +
           "。画面の返済総額は小数点以下4桁までの返済額に回数を掛けた額です。この表は各回を円単位"
           "の返済額で支払い、利息の円未満を切り捨て、最終回で残高を精算するので、その分だけ差が"
           "出ます。";
}

std::vector<SummaryLine> rateSummary(const Schedule& s) {
    if (s.events.rateChanges.empty()) return {};
    const std::optional<Comparison> c = compareWith(s, withoutRateChanges(s.events));
    if (!c) return {};
    return {
        {"最高返済額", yen(c->now.highestPayment)},
        {"未払利息（最大）", yen(c->now.peakUnpaid)},
        {"未払利息（最終精算）", yen(c->now.unpaidAtEnd)},
        {"返済総額（当初金利のまま）", yen(c->other.payments)},
        {"利息総額（当初金利のまま）", yen(c->other.interest)},
        {"金利変更による利息の増減", signedYen(*subtract(c->now.interest, c->other.interest))},
    };
}

std::vector<SummaryLine> methodSummary(const Schedule& s) {
    const Events other = otherMethod(s.events);
    const std::optional<Comparison> c = compareWith(s, other);
    if (!c) return {};
    const std::string name = std::string("（") + methodName(other.method) + "）";
    return {
        {"利息総額" + name, yen(c->other.interest)},
        {"利息の差" + name, signedYen(*subtract(c->other.interest, c->now.interest))},
        {"初回返済額" + name, yen(c->other.firstPayment)},
        {"最終回返済額" + name, yen(c->other.lastPayment)},
    };
}

}  // namespace polvenka::schedule
