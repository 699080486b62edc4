#include "schedule/schedule_events.h"

#include <algorithm>

namespace polvenka::schedule {

std::vector<PlannedPrepayment> prepaymentsInOrder(const Events& events, int termMonths,
                                                  int maxEach) {
    std::vector<PlannedPrepayment> all;
    int origin = 0;
    for (const Prepayment& row : events.prepayments) {
        Prepayment p = row;
        p.everyYears = 0;
        p.last = 0;
        if (!row.recurring()) {
            all.push_back({p, origin++});
            continue;
        }
        const int last = row.last == 0 ? termMonths : row.last;
        int made = 0;
        for (int after = row.after; row.everyYears >= 1 && after <= last && made < maxEach;
             after += 12 * row.everyYears, ++made) {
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
