#include "schedule/year_totals.h"

#include <algorithm>

namespace polvenka::schedule {

namespace {

int monthNumber(YearMonth m) { return m.year * 12 + m.month - 1; }

// The year an instalment falls in: a calendar year, or a 0-based repayment year.
int yearOf(const Schedule& s, const Instalment& row, YearBasis basis) {
    return basis == YearBasis::Calendar ? addMonths(s.dates.start, row.monthIndex).year
                                        : row.monthIndex / 12;
}

}  // namespace

std::vector<YearSpan> yearTotals(const Schedule& s, YearBasis basis) {
    std::vector<YearSpan> years;
    const YearMonth termStart = s.dates.start;
    const YearMonth termEnd = addMonths(s.dates.start, s.plan.years * 12 - 1);
    for (std::size_t i = 0; i < s.rows.size();) {
        const int key = yearOf(s, s.rows[i], basis);
        YearSpan year;
        year.index = static_cast<int>(years.size());
        year.year = key;
        if (basis == YearBasis::Calendar) {
            year.first = monthNumber(termStart) > key * 12 ? termStart : YearMonth{key, 1};
            year.last = monthNumber(termEnd) < key * 12 + 11 ? termEnd : YearMonth{key, 12};
        } else {
            year.first = addMonths(termStart, key * 12);
            year.last = addMonths(termStart, key * 12 + 11);
        }
        year.firstRow = i;
        for (; i < s.rows.size() && yearOf(s, s.rows[i], basis) == key; ++i) {
            const Instalment& r = s.rows[i];
            // Parts of the schedule's own totals, which are in range.
            year.totals = {add(year.totals.payment, r.payment).value_or(Money()),
                           add(year.totals.principal, r.principal).value_or(Money()),
                           add(year.totals.interest, r.interest).value_or(Money())};
            year.balance = r.totalBalance;
        }
        year.endRow = i;
        years.push_back(year);
    }
    return years;
}

}  // namespace polvenka::schedule
