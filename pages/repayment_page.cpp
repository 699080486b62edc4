#include "pages/repayment_page.h"

#include <array>
#include <optional>

#include "core/number_format.h"
#include "pages/page_steps.h"

namespace polvenka {

namespace {

// The largest repayments accepted: the bounds themselves are.
constexpr double kMaxMonthly = 833'333'333;
constexpr double kMaxBonus = 5'000'000'000;

// An empty repayment is zero.
std::optional<Money> readRepayment(const std::string& text) {
    if (text.empty()) return Money();
    return parseMoney(text);
}

page_steps::Results compute(const RepaymentFields& f) {
    using namespace page_steps;
    if ((f.txtMoney3.empty() && f.txtMoneyB3.empty()) || f.txtYear3.empty() || f.txtRate3.empty())
        return std::nullopt;

    const std::optional<Money> monthly = readRepayment(f.txtMoney3);
    const std::optional<Money> bonus = readRepayment(f.txtMoneyB3);
    const std::optional<Money> term = readTerm(f.txtYear3);
    const std::optional<Money> rate = readRate(f.txtRate3);
    if (!monthly || !bonus || !term || !rate) return std::nullopt;
    if (toDouble(*monthly) > kMaxMonthly || toDouble(*bonus) > kMaxBonus) return std::nullopt;

    // Each principal is kept to four places before the two are added.
    const std::optional<Money> monthlyPrincipal = presentValue(*rate, 12, *term, *monthly);
    const std::optional<Money> bonusPrincipal = presentValue(*rate, 2, *term, *bonus);
    if (!monthlyPrincipal || !bonusPrincipal) return std::nullopt;
    const std::optional<Money> loan = add(*monthlyPrincipal, *bonusPrincipal);
    const std::optional<Money> total = totalRepaid(*monthly, *bonus, *term);
    if (!loan || !total) return std::nullopt;

    return std::array{*loan, *bonusPrincipal, *total};
}

}  // namespace

void RepaymentPage::execute(RepaymentFields& f) const {
    page_steps::show(alert_, compute(f), f.hensaigaku3, f.hensaigakuB3, f.hensaigakuS3);
}

void RepaymentPage::clear(RepaymentFields& f) const {
    page_steps::clearAll(alert_, f.txtMoney3, f.txtMoneyB3, f.txtYear3, f.txtRate3, f.hensaigaku3,
                         f.hensaigakuB3, f.hensaigakuS3);
}

}  // namespace polvenka
