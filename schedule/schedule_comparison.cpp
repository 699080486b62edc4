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
    UnpaidCarried unpaid;
    for (const Instalment& r : s.rows) {
        // Both parts' together, as the table shows it.
        f.peakUnpaid = std::max(f.peakUnpaid, unpaid.after(r));
        if (r.series == Series::Prepayment) {
            f.prepaid = add(f.prepaid, r.payment).value_or(f.prepaid);
            f.prepaidInterest = add(f.prepaidInterest, r.interest).value_or(f.prepaidInterest);
            f.asked = add(f.asked, r.asked).value_or(f.asked);
        } else {
            f.highestPayment = std::max(f.highestPayment, r.payment);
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

std::optional<Comparison> compareWith(const Schedule& now, const Events& other, Problem* why) {
    const Outcome o = simulate(now.plan, now.dates, other);
    if (why) *why = o.problem;
    if (!o.schedule) return std::nullopt;
    return compare(now, *o.schedule);
}

Comparison compare(const Schedule& now, const Schedule& other) {
    Comparison c{figuresOf(now), figuresOf(other), Money(), 0};
    c.interestSaved = subtract(c.other.interest, c.now.interest).value_or(Money());
    c.monthsEarlier = c.other.lastMonthIndex - c.now.lastMonthIndex;
    return c;
}

}  // namespace polvenka::schedule
