#include "schedule/schedule_sum.h"

#include <algorithm>
#include <array>

namespace polvenka::schedule {

namespace {

// What one loan owes after the rows walked so far.
struct Owed {
    Money monthly;
    Money bonus;
    Money total;
    Money monthlyUnpaid;
    Money bonusUnpaid;
    int lastMonth = 0;  // months from the start to one past the last instalment as scheduled

    explicit Owed(const Schedule& s)
        : monthly(s.plan.monthlyPrincipal),
          bonus(s.plan.bonusPrincipal),
          total(add(s.plan.monthlyPrincipal, s.plan.bonusPrincipal).value_or(Money())),
          lastMonth(s.plan.years * 12) {}

    void after(const Instalment& r) {
        total = r.totalBalance;
        lastMonth -= r.monthsRemoved;
        if (r.series == Series::Monthly) {
            monthly = r.balance;
            monthlyUnpaid = r.unpaidInterest;
        } else if (r.series == Series::Bonus) {
            bonus = r.balance;
            bonusUnpaid = r.unpaidInterest;
        } else {
            monthly = subtract(monthly, r.toMonthly).value_or(Money());
            bonus = subtract(bonus, r.toBonus).value_or(Money());
            if (r.repaysMonthly) monthlyUnpaid = Money();
            if (r.repaysBonus) bonusUnpaid = Money();
        }
    }
};

// Adds up amounts of two schedules, noting one beyond what Money holds.
struct Adder {
    bool failed = false;

    Money operator()(Money a, Money b) {
        const std::optional<Money> sum = add(a, b);
        failed = failed || !sum;
        return sum.value_or(Money());
    }

    Totals operator()(const Totals& a, const Totals& b) {
        return {(*this)(a.payment, b.payment), (*this)(a.principal, b.principal),
                (*this)(a.interest, b.interest)};
    }
};

}  // namespace

std::optional<Schedule> sumOf(const Schedule& first, const Schedule& second) {
    Adder plus;
    Schedule s;
    s.plan.monthlyPrincipal = plus(first.plan.monthlyPrincipal, second.plan.monthlyPrincipal);
    s.plan.bonusPrincipal = plus(first.plan.bonusPrincipal, second.plan.bonusPrincipal);
    s.plan.monthlyPayment = plus(first.plan.monthlyPayment, second.plan.monthlyPayment);
    s.plan.bonusPayment = plus(first.plan.bonusPayment, second.plan.bonusPayment);
    s.plan.years = std::max(first.plan.years, second.plan.years);
    s.plan.pageTotal = plus(first.plan.pageTotal, second.plan.pageTotal);
    s.dates = first.dates;
    s.monthly = plus(first.monthly, second.monthly);
    s.bonus = plus(first.bonus, second.bonus);
    s.all = plus(first.all, second.all);
    s.difference = plus(first.difference, second.difference);

    const std::array<const Schedule*, 2> loans{&first, &second};
    std::array<Owed, 2> owed{Owed(first), Owed(second)};
    std::array<std::size_t, 2> next{0, 0};
    int prepayments = 0;
    auto lastMonth = [&owed] { return std::max(owed[0].lastMonth, owed[1].lastMonth); };
    auto balances = [&](Instalment& row) {
        row.totalBalance = plus(owed[0].total, owed[1].total);
        if (row.series == Series::Monthly) {
            row.balance = plus(owed[0].monthly, owed[1].monthly);
            row.unpaidInterest = plus(owed[0].monthlyUnpaid, owed[1].monthlyUnpaid);
        } else if (row.series == Series::Bonus) {
            row.balance = plus(owed[0].bonus, owed[1].bonus);
            row.unpaidInterest = plus(owed[0].bonusUnpaid, owed[1].bonusUnpaid);
        } else {
            row.balance = row.totalBalance;
        }
    };
    // The rows of a loan in this month and series, in order.
    auto take = [&](std::size_t loan, int month, Series series, auto&& each) {
        const std::vector<Instalment>& rows = loans[loan]->rows;
        std::size_t& i = next[loan];
        while (i < rows.size() && rows[i].monthIndex == month && rows[i].series == series)
            each(rows[i++]);
    };

    while (next[0] < first.rows.size() || next[1] < second.rows.size()) {
        int month = -1;
        for (std::size_t k = 0; k < 2; ++k)
            if (next[k] < loans[k]->rows.size()) {
                const int m = loans[k]->rows[next[k]].monthIndex;
                month = month < 0 ? m : std::min(month, m);
            }
        // The instalments of both loans, one row a series.
        for (const Series series : {Series::Monthly, Series::Bonus}) {
            Instalment row;
            row.series = series;
            row.monthIndex = month;
            bool any = false;
            const int before = lastMonth();
            for (std::size_t k = 0; k < 2; ++k)
                take(k, month, series, [&](const Instalment& r) {
                    any = true;
                    row.number = std::max(row.number, r.number);
                    row.payment = plus(row.payment, r.payment);
                    row.principal = plus(row.principal, r.principal);
                    row.interest = plus(row.interest, r.interest);
                    // The rate of a loan whose payment is set anew here, for its note.
                    if (r.revised && !row.revised) row.rate = r.rate;
                    row.revised = row.revised || r.revised;
                    owed[k].after(r);
                });
            if (!any) continue;
            row.monthsRemoved = before - lastMonth();
            balances(row);
            s.rows.push_back(row);
        }
        // Each loan's prepayments, as they are.
        for (std::size_t k = 0; k < 2; ++k)
            take(k, month, Series::Prepayment, [&](const Instalment& r) {
                const int before = lastMonth();
                owed[k].after(r);
                Instalment row = r;
                row.number = ++prepayments;
                row.monthsRemoved = before - lastMonth();
                balances(row);
                // A part is repaid when it is, in both loans.
                row.repaysMonthly =
                    r.repaysMonthly && owed[0].monthly == Money() && owed[1].monthly == Money();
                row.repaysBonus =
                    r.repaysBonus && owed[0].bonus == Money() && owed[1].bonus == Money();
                s.rows.push_back(row);
            });
    }
    if (plus.failed) return std::nullopt;
    return s;
}

}  // namespace polvenka::schedule
