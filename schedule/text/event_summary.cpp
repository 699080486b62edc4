#include "schedule/text/event_summary.h"

#include <optional>

#include "schedule/schedule_comparison.h"
#include "schedule/text/schedule_table.h"

namespace polvenka::schedule {

namespace {

std::string yen(Money m) { return formatYen(m) + "円"; }

std::string signedYen(Money m) { return (m > Money() ? "+" : "") + formatYen(m) + "円"; }

const char* methodName(Method m) { return m == Method::Level ? "元利均等返済" : "元金均等返済"; }

// Why a schedule to compare with cannot be drawn up: one of its prepayment rows does not fit it.
std::string noComparison(const Problem& why) {
    std::string text = "比較できません";
    if (why.kind != Problem::Kind::None && why.kind != Problem::Kind::OutOfRange)
        text += "（繰上げ返済の" + std::to_string(why.index + 1) + "行目が成り立たないため）";
    return text;
}

const char* stopReason(Problem::Kind why) {
    switch (why) {
        case Problem::Kind::BonusShare:
            return "賞与分へ充てる額が賞与分の残高を超えるため";
        case Problem::Kind::MonthlyShare:
            return "毎月分へ充てる額が毎月分の残高を超えるため";
        case Problem::Kind::PrepaymentTooSmall:
            return "期間短縮型に必要な元金に満たないため";
        case Problem::Kind::NoPrincipal:
            return "次の回が元金を返済しないため";
        default:
            return "繰上げ返済が成り立たないため";
    }
}

}  // namespace

std::vector<SummaryLine> prepaymentSummary(const Schedule& s) {
    if (s.events.prepayments.empty()) return {};
    Problem why;
    const std::optional<Comparison> c = compareWith(s, withoutPrepayments(s.events), &why);
    if (!c) return {{"繰上げ返済なしとの比較", noComparison(why)}};
    std::vector<SummaryLine> lines{
        {"繰上げ返済額（実際）", yen(c->now.prepaid)},
        {"利息軽減額", yen(c->interestSaved)},
        {"完済年月", yearMonthText(addMonths(s.dates.start, c->now.lastMonthIndex))},
        {"短縮期間", std::to_string(c->monthsEarlier) + "か月"},
        {"返済総額（繰上げ返済なし）", yen(c->other.payments)},
        {"利息総額（繰上げ返済なし）", yen(c->other.interest)},
    };
    // A recurring row that ended before its last occurrence.
    for (const StoppedRow& stop : s.stopped)
        lines.push_back({"繰上げ返済の" + std::to_string(stop.row + 1) + "行目",
                         std::to_string(stop.after) + "回の後の分から打ち切り（" +
                             stopReason(stop.why) + "）"});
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
    const Figures now = figuresOf(s);
    std::vector<SummaryLine> lines{
        {"最高返済額", yen(now.highestPayment)},
        {"未払利息（最大）", yen(now.peakUnpaid)},
        {"未払利息（最終精算）", yen(now.unpaidAtEnd)},
    };
    Problem why;
    const std::optional<Comparison> c = compareWith(s, withoutRateChanges(s.events), &why);
    if (!c) {
        lines.push_back({"当初金利のままとの比較", noComparison(why)});
        return lines;
    }
    lines.insert(lines.end(), {
                                  {"返済総額（当初金利のまま）", yen(c->other.payments)},
                                  {"利息総額（当初金利のまま）", yen(c->other.interest)},
                                  {"金利変更による利息の増減",
                                   signedYen(*subtract(c->now.interest, c->other.interest))},
                              });
    return lines;
}

std::vector<SummaryLine> methodSummary(const Schedule& s) {
    const Events other = otherMethod(s.events);
    Problem why;
    const std::optional<Comparison> c = compareWith(s, other, &why);
    const std::string name = std::string("（") + methodName(other.method) + "）";
    if (!c) return {{"比較" + name, noComparison(why)}};
    return {
        {"利息総額" + name, yen(c->other.interest)},
        {"利息の差" + name, signedYen(*subtract(c->other.interest, c->now.interest))},
        {"初回返済額" + name, yen(c->other.firstPayment)},
        {"最終回返済額" + name, yen(c->other.lastPayment)},
    };
}

}  // namespace polvenka::schedule
