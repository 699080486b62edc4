#include "compare/chart_points.h"

namespace polvenka::compare {

namespace {

double yearsAfter(int months) { return months / 12.0; }

}  // namespace

std::vector<Point> balancePoints(const schedule::Schedule& s) {
    std::vector<Point> points;
    const Money loan =
        add(s.plan.monthlyPrincipal, s.plan.bonusPrincipal).value_or(s.plan.monthlyPrincipal);
    points.push_back({0, loan});
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        const schedule::Instalment& r = s.rows[i];
        // The month's last row holds its balance at the month's end.
        if (i + 1 < s.rows.size() && s.rows[i + 1].monthIndex == r.monthIndex) continue;
        points.push_back({yearsAfter(r.monthIndex + 1), r.totalBalance});
    }
    return points;
}

std::vector<Point> paymentSteps(const schedule::Schedule& s) {
    std::vector<Point> points;
    int lastMonth = 0;
    for (const schedule::Instalment& r : s.rows) {
        if (r.series != schedule::Series::Monthly) continue;
        lastMonth = r.monthIndex;
        if (!points.empty() && points.back().amount == r.payment) continue;
        const double x = yearsAfter(r.monthIndex);
        if (!points.empty()) points.push_back({x, points.back().amount});
        points.push_back({x, r.payment});
    }
    if (!points.empty()) points.push_back({yearsAfter(lastMonth + 1), points.back().amount});
    return points;
}

}  // namespace polvenka::compare
