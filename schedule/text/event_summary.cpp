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

// The comparison with the other outcome, and why there is none.
std::optional<Comparison> comparedWith(const Schedule& s, const Outcome& other, Problem& why) {
    why = other.problem;
    if (!other.schedule) return std::nullopt;
    return compare(s, *other.schedule);
}

}  // namespace

std::vector<SummaryLine> prepaymentSummary(const Schedule& s) {
    if (s.events.prepayments.empty()) return {};
    return prepaymentSummary(s, simulate(s.plan, s.dates, withoutPrepayments(s.events)));
}

std::vector<SummaryLine> rateSummary(const Schedule& s) {
    if (s.events.rateChanges.empty()) return {};
    return rateSummary(s, simulate(s.plan, s.dates, withoutRateChanges(s.events)));
}

std::vector<SummaryLine> methodSummary(const Schedule& s) {
    return methodSummary(s, simulate(s.plan, s.dates, otherMethod(s.events)));
}

std::vector<SummaryLine> prepaymentSummary(const Schedule& s, const Outcome& without) {
    if (s.events.prepayments.empty()) return {};
    Problem why;
    const std::optional<Comparison> c = comparedWith(s, without, why);
    if (!c) return {{"繰上げ返済なしとの比較", noComparison(why)}};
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
    // A recurring row that ended before its last occurrence.
    for (const StoppedRow& stop : s.stopped)
        lines.push_back({"繰上げ返済の" + std::to_string(stop.row + 1) + "行目",
                         std::to_string(stop.after) + "回の後の分から打ち切り（" +
                             stopReason(stop.why) + "）"});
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

std::string differenceNote(const Schedule& s, const Plan& page) {
    const bool costsInIt = s.plan.monthlyPrincipal != page.monthlyPrincipal ||
                           s.plan.bonusPrincipal != page.bonusPrincipal || s.plan.rate != page.rate;
    if (!costsInIt) return differenceNote(s);
    return "この表は借入に含めた諸費用と金利の上乗せを反映しています。画面の返済総額 " +
           formatYen(page.pageTotal) + "円は、それらのない額です。";
}

std::vector<SummaryLine> rateSummary(const Schedule& s, const Outcome& without) {
    if (s.events.rateChanges.empty()) return {};
    const Figures now = figuresOf(s);
    std::vector<SummaryLine> lines{
        {"最高返済額", yen(now.highestPayment)},
        {"未払利息（最大）", yen(now.peakUnpaid)},
        {"未払利息（最終精算）", yen(now.unpaidAtEnd)},
    };
    Problem why;
    const std::optional<Comparison> c = comparedWith(s, without, why);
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

std::vector<SummaryLine> methodSummary(const Schedule& s, const Outcome& other) {
    Problem why;
    const std::optional<Comparison> c = comparedWith(s, other, why);
    const std::string name = std::string("（") + methodName(otherMethod(s.events).method) + "）";
    if (!c) return {{"比較" + name, noComparison(why)}};
    return {
        {"利息総額" + name, yen(c->other.interest)},
        {"利息の差" + name, signedYen(*subtract(c->other.interest, c->now.interest))},
        {"初回返済額" + name, yen(c->other.firstPayment)},
        {"最終回返済額" + name, yen(c->other.lastPayment)},
    };
}

}  // namespace polvenka::schedule
