#include "pages/loan_page.h"

#include <array>
#include <optional>

#include "core/number_format.h"
#include "pages/page_steps.h"

namespace polvenka {

namespace {

page_steps::Results compute(const LoanFields& f) {
    using namespace page_steps;
    if (f.txtMoney.empty() || f.txtYear.empty() || f.txtRate.empty()) return std::nullopt;

    const std::optional<Money> loan = parseMoney(f.txtMoney);
    if (!loan) return std::nullopt;
    Money bonusPrincipal;
    if (!f.txtMoneyB.empty()) {
        const std::optional<Money> bonusPart = parseMoney(f.txtMoneyB);
        // A bonus part equal to the whole loan is accepted.
        if (!bonusPart || *bonusPart > *loan) return std::nullopt;
        bonusPrincipal = *bonusPart;
    }
    const std::optional<Money> monthlyPrincipal = subtract(*loan, bonusPrincipal);
    const std::optional<Money> term = readTerm(f.txtYear);
    const std::optional<Money> rate = readRate(f.txtRate);
    if (!monthlyPrincipal || !term || !rate) return std::nullopt;

    const std::optional<Money> monthly = instalment(*rate, 12, *term, *monthlyPrincipal);
    const std::optional<Money> bonus = instalment(*rate, 2, *term, bonusPrincipal);
    if (!monthly || !bonus) return std::nullopt;
    // Built from the four-place payments, not from the whole yen on display.
    const std::optional<Money> total = totalRepaid(*monthly, *bonus, *term);
    if (!total) return std::nullopt;

    return std::array{*monthly, *bonus, *total};
}

}  // namespace

void LoanPage::execute(LoanFields& f) const {
    page_steps::show(alert_, compute(f), f.hensaigaku, f.hensaigakuB, f.hensaigakuS);
}

void LoanPage::clear(LoanFields& f) const {
    page_steps::clearAll(alert_, f.txtMoney, f.txtMoneyB, f.txtYear, f.txtRate, f.hensaigaku,
                         f.hensaigakuB, f.hensaigakuS);
}

}  // namespace polvenka
