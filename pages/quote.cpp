#include "pages/quote.h"

#include "core/number_format.h"

namespace polvenka {

std::array<Money, 3> shownAmounts(const Quote& q) {
    if (q.page == PageKind::Loan) return {q.monthlyPayment, q.bonusPayment, q.total};
    // Each principal was kept to four places before the two are added; the page refused a sum
    // out of range.
    const Money loan = add(q.monthlyPrincipal, q.bonusPrincipal).value_or(Money());
    return {loan, q.bonusPrincipal, q.total};
}

std::array<std::string, 3> shownTexts(const Quote& q) {
    const std::array<Money, 3> amounts = shownAmounts(q);
    return {formatNumber(amounts[0], NumberPattern::Result),
            formatNumber(amounts[1], NumberPattern::Result),
            formatNumber(amounts[2], NumberPattern::Result)};
}

}  // namespace polvenka
