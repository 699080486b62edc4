#include "schedule/schedule_comparison.h"

#include <algorithm>

namespace polvenka::schedule {

Figures figuresOf(const Schedule& s) {
    Figures f;
    f.payments = s.all.payment;
    f.interest = s.all.interest;
    const Series main = std::any_of(s.rows.begin(), s.rows.end(),
                                    [](const Instalment& r) { return r.series == Series::Monthly; })
                            ? Series::Monthly
                            : Series::Bonus;
    bool first = true;
    for (const Instalment& r : s.rows) {
        if (r.series == Series::Prepayment) {
            f.prepaid = add(f.prepaid, r.principal).value_or(f.prepaid);
        } else {
            f.highestPayment = std::max(f.highestPayment, r.payment);
            f.peakUnpaid = std::max(f.peakUnpaid, r.unpaidInterest);
        }
        if (r.series == main) {
            if (first) f.firstPayment = r.payment;
            first = false;
            f.lastPayment = r.payment;
        }
        f.lastMonthIndex = r.monthIndex;
    }
    // The interest still carried when each part was settled: by its last instalment, or by a
    // prepayment of the whole balance after the instalment that carried it.
    for (const Series series : {Series::Monthly, Series::Bonus}) {
        Money before, last;
        bool any = false;
        for (const Instalment& r : s.rows)
            if (r.series == series) {
                before = any ? last : Money();
                last = r.unpaidInterest;
                any = true;
            }
        const Money carried = last > Money() ? last : before;
        f.unpaidAtEnd = add(f.unpaidAtEnd, carried).value_or(f.unpaidAtEnd);
    }
    return f;
}

Events withoutPrepayments(Events events) {
    events.prepayments.clear();
    events.recurring.clear();
    return events;
}

Events withoutRateChanges(Events events) {
    events.rateChanges.clear();
    return events;
}

Events otherMethod(Events events) {
    events.method = events.method == Method::Level ? Method::EqualPrincipal : Method::Level;
    return events;
}

std::optional<Comparison> compareWith(const Schedule& now, const Events& other) {
    const Outcome o = simulate(now.plan, now.dates, other);
    if (!o.schedule) return std::nullopt;
    Comparison c{figuresOf(now), figuresOf(*o.schedule), Money(), 0};
    c.interestSaved = subtract(c.other.interest, c.now.interest).value_or(Money());
    c.monthsEarlier = c.other.lastMonthIndex - c.now.lastMonthIndex;
    return c;
}

std::string problemText(const Problem& p, int prepaymentRows) {
    using Kind = Problem::Kind;
    const bool recurring = p.index >= prepaymentRows;
    const std::string prepaymentRow =
        recurring ? "繰上げ返済（定期）の" + std::to_string(p.index - prepaymentRows + 1) + "行目"
                  : "繰上げ返済の" + std::to_string(p.index + 1) + "行目";
    const std::string rateRow = "金利の" + std::to_string(p.index + 1) + "行目";
    switch (p.kind) {
        case Kind::None:
            return {};
        case Kind::Dates:
            return "賞与月は1月〜12月の異なる2つの月にしてください。";
        case Kind::Term:
            return "期間は1年〜99年です。";
        case Kind::OutOfRange:
            return "金額が大きすぎて計算できません。";
        case Kind::RateDate:
            return rateRow + "：時期は初回から最終回までの返済回にしてください。";
        case Kind::RateTwice:
            return rateRow + "：同じ返済回の金利変更が2つあります。";
        case Kind::PrepaymentAmount:
            return prepaymentRow + "：金額は1円以上にしてください。";
        case Kind::PrepaymentDate:
            return prepaymentRow + "：時期が初回より前か、完済の後です。";
        case Kind::PrepaymentTooSmall:
            return prepaymentRow +
                   "：期間短縮型には、次の返済回（賞与併用では半年分）の元金以上の金額が必要です。";
        case Kind::BonusShare:
            return prepaymentRow + "：賞与分へ充てる額が、金額か賞与分の残高を超えています。";
        case Kind::MonthlyShare:
            return prepaymentRow + "：毎月分へ充てる額が、毎月分の残高を超えています。";
        case Kind::Recurring:
            return prepaymentRow + "：何年ごとは1以上、終了は開始より後にしてください。";
    }
    return {};
}

}  // namespace polvenka::schedule
