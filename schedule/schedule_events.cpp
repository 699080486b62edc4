#include "schedule/schedule_events.h"

#include <algorithm>

namespace polvenka::schedule {

std::vector<PlannedPrepayment> prepaymentsInOrder(const Events& events, int maxEach) {
    std::vector<PlannedPrepayment> all;
    int origin = 0;
    for (const Prepayment& p : events.prepayments) all.push_back({p, origin++});
    for (const RecurringPrepayment& r : events.recurring) {
        int made = 0;
        for (int after = r.first.after; r.everyYears >= 1 && after <= r.last && made < maxEach;
             after += 12 * r.everyYears, ++made) {
            Prepayment p = r.first;
            p.after = after;
            all.push_back({p, origin});
        }
        ++origin;
    }
    // Stable: at the same date, in the order gathered above.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.prepayment.after < b.prepayment.after;
    });
    return all;
}

}  // namespace polvenka::schedule
