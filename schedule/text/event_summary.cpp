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
    std::vector<SummaryLine> lines{
        {"繰上げ返済額（実際）", yen(c->now.prepaid)},
        {"利息軽減額", yen(c->interestSaved)},
        {"完済年月", yearMonthText(addMonths(s.dates.start, c->now.lastMonthIndex))},
        {"短縮期間", std::to_string(c->monthsEarlier) + "か月"},
        {"返済総額（繰上げ返済なし）", yen(c->other.payments)},
        {"利息総額（繰上げ返済なし）", yen(c->other.interest)},
    };
    // The monthly payment after the last 返済額軽減, where one changed it.
    const Instalment* lowered = nullptr;
    for (std::size_t i = 0; i < s.rows.size(); ++i)
        if (s.rows[i].series == Series::Prepayment && s.rows[i].revised &&
            s.rows[i].toMonthly > Money())
            for (std::size_t j = i + 1; j < s.rows.size(); ++j)
                if (s.rows[j].series == Series::Monthly) {
                    lowered = &s.rows[j];
                    break;
                }
    if (lowered) lines.push_back({"軽減後の毎月返済額", yen(lowered->payment)});
    return lines;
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
