#include "pages/loan_page.h"

#include "core/number_format.h"
#include "pages/page_steps.h"

namespace polvenka {

Answer LoanPage::calculate(const LoanFields& f) {
    using namespace page_steps;
    if (f.txtMoney.empty()) return refuse(Refusal::LoanMissing);
    if (f.txtYear.empty()) return refuse(Refusal::YearsMissing);
    if (f.txtRate.empty()) return refuse(Refusal::RateMissing);

    const std::optional<Money> loan = parseMoney(f.txtMoney);
    if (!loan) return refuse(Refusal::LoanUnreadable);
    Money bonusPrincipal;
    if (!f.txtMoneyB.empty()) {
        const std::optional<Money> bonusPart = parseMoney(f.txtMoneyB);
        if (!bonusPart) return refuse(Refusal::BonusPartUnreadable);
        // A bonus part equal to the whole loan is accepted.
        if (*bonusPart > *loan) return refuse(Refusal::BonusPartAboveLoan);
        bonusPrincipal = *bonusPart;
    }
    const std::optional<Money> monthlyPrincipal = subtract(*loan, bonusPrincipal);
    const std::optional<int> years = readYears(f.txtYear);
    if (!years) return refuse(Refusal::YearsUnreadable);
    // The rate exactly as typed: 0.375 % is 0.375 %.
    const std::optional<Rate> rate = parseRate(f.txtRate).rate;
    if (!rate) return refuse(Refusal::RateUnreadable);
    if (!monthlyPrincipal) return refuse(Refusal::OutOfRange);

    const std::optional<Money> monthly = instalment(*rate, 12, *years, *monthlyPrincipal);
    const std::optional<Money> bonus = instalment(*rate, 2, *years, bonusPrincipal);
    if (!monthly || !bonus) return refuse(Refusal::OutOfRange);
    // Built from the four-place payments, not from the whole yen on display.
    const std::optional<Money> total = totalRepaid(*monthly, *bonus, *years);
    if (!total) return refuse(Refusal::OutOfRange);

    return {Quote{PageKind::Loan, *rate, *years, *monthlyPrincipal, bonusPrincipal, *monthly,
                  *bonus, *total},
            {}};
}

std::optional<Quote> LoanPage::execute(LoanFields& f) const {
    return page_steps::show(alert_, calculate(f), f.hensaigaku, f.hensaigakuB, f.hensaigakuS);
}

void LoanPage::clear(LoanFields& f) const {
    page_steps::clearAll(alert_, f.txtMoney, f.txtMoneyB, f.txtYear, f.txtRate, f.hensaigaku,
                         f.hensaigakuB, f.hensaigakuS);
}

}  // namespace polvenka
