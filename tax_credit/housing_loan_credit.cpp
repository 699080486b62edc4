#include "tax_credit/housing_loan_credit.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace polvenka::tax_credit {

namespace {

using schedule::Instalment;
using schedule::Schedule;

std::int64_t wholeYen(Money m) { return m.raw() / Money::kScale; }
Money fromYen(std::int64_t n) { return Money::fromRaw(n * Money::kScale); }

// amount × rate, rounded down to a multiple of `step` yen. amount and rate are both bounded
// (a table's limit of at most 10^9 yen, a rate of at most 10^9 units), so the product fits.
std::int64_t percentOf(std::int64_t amountYen, Rate rate, std::int64_t step) {
    const std::int64_t exact = amountYen * rate.units() / Rate::kScale;
    return exact / step * step;
}

// A refinanced loan's share of a year-end balance: balance × before ÷ loan, rounded down, when
// the loan is larger than the balance it repaid; the balance itself otherwise. All three are
// amounts of at most 10^11 yen, so the product fits in 128 bits.
Money refinancedShare(Money balance, Money before, Money loan) {
    if (loan <= before) return balance;
    const __int128 share = __int128{wholeYen(balance)} * wholeYen(before) / wholeYen(loan);
    return fromYen(static_cast<std::int64_t>(share));
}

struct YearFigures {
    Money balance;   // after the year's last row
    Money interest;  // paid in the year
};

}  // namespace

CreditResult housingLoanCredit(const Schedule& s, const CreditInputs& in,
                               const CreditTable& table) {
    if (in.incomeTax.has_value() != in.taxableIncome.has_value())
        return {std::nullopt, CreditRefusal::NoTaxFigurePair};
    const std::optional<LimitRow> row =
        findRow(table, in.moveIn.year, in.home, in.performance, in.household);
    if (!row) return {std::nullopt, CreditRefusal::YearNotInTable};

    // Each calendar year's end: the balance after its last row, and its interest. The ten-year
    // rule: the months from the first monthly instalment to the scheduled last one, less what
    // each 期間短縮 removes.
    std::map<int, YearFigures> byYear;
    int endedFrom = 0;
    int termMonths = s.plan.years * 12;
    if (termMonths < kShortestTermMonths) endedFrom = std::min(in.moveIn.year, s.dates.start.year);
    for (const Instalment& r : s.rows) {
        const int year = schedule::addMonths(s.dates.start, r.monthIndex).year;
        YearFigures& y = byYear[year];
        y.balance = r.totalBalance;
        y.interest = *add(y.interest, r.interest);
        termMonths -= r.monthsRemoved;
        if (endedFrom == 0 && termMonths < kShortestTermMonths) endedFrom = year;
    }
    const Money loan = *add(s.plan.monthlyPrincipal, s.plan.bonusPrincipal);
    const int firstYear = s.rows.empty() ? s.dates.start.year : byYear.begin()->first;

    CreditOutcome out;
    out.row = *row;
    out.endedBy10YearRule = endedFrom;
    for (int i = 0; i < row->years; ++i) {
        CreditYear y;
        y.year = in.moveIn.year + i;
        const auto found = byYear.find(y.year);
        if (found != byYear.end()) {
            y.yearEndBalance = found->second.balance;
        } else if (y.year < firstYear) {
            y.yearEndBalance = loan;
        } else {
            // A year after the loan's last row, or (never, rows being monthly) one without a row.
            auto before = byYear.lower_bound(y.year);
            y.yearEndBalance = before == byYear.begin() ? loan : std::prev(before)->second.balance;
        }
        const Money counted = in.refinancedBalance
                                  ? refinancedShare(y.yearEndBalance, *in.refinancedBalance, loan)
                                  : y.yearEndBalance;
        y.base = std::min({counted, in.price, row->limit});
        if (in.refinancedBalance && y.year < firstYear)
            y.none = NoCredit::Refinanced;
        else if (in.income && wholeYen(*in.income) > kIncomeLimitYen)
            y.none = NoCredit::IncomeAboveLimit;
        else if (endedFrom != 0 && y.year >= endedFrom)
            y.none = NoCredit::TermUnderTenYears;
        else if (y.yearEndBalance == Money())
            y.none = NoCredit::Repaid;
        if (y.none == NoCredit::None)
            y.credit = fromYen(percentOf(wholeYen(y.base), row->rate, 100));
        y.received = y.credit;
        if (in.incomeTax) {
            const Money fromIncome = std::min(y.credit, *in.incomeTax);
            const Money rest = *subtract(y.credit, fromIncome);
            const Money cap =
                std::min(fromYen(percentOf(wholeYen(*in.taxableIncome), row->residentCap, 1)),
                         row->residentCapMax);
            y.fromIncomeTax = fromIncome;
            y.fromResidentTax = std::min(rest, cap);
            y.received = *add(fromIncome, *y.fromResidentTax);
        }
        const Money interest = found != byYear.end() ? found->second.interest : Money();
        y.exceedsInterest = y.received > interest && y.year >= firstYear;
        out.total = *add(out.total, y.received);
        out.years.push_back(y);
    }
    return {out, CreditRefusal::YearNotInTable};
}

}  // namespace polvenka::tax_credit
