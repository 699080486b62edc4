#include "pages/repayment_page.h"

#include "core/number_format.h"
#include "pages/page_steps.h"

namespace polvenka {

namespace {

// An empty repayment is zero.
std::optional<Money> readRepayment(const std::string& text) {
    if (text.empty()) return Money();
    return parseMoney(text);
}

}  // namespace

Answer RepaymentPage::calculate(const RepaymentFields& f) {
    using namespace page_steps;
    if (f.txtMoney3.empty() && f.txtMoneyB3.empty()) return refuse(Refusal::PaymentMissing);
    if (f.txtYear3.empty()) return refuse(Refusal::YearsMissing);
    if (f.txtRate3.empty()) return refuse(Refusal::RateMissing);

    const std::optional<Money> monthly = readRepayment(f.txtMoney3);
    if (!monthly) return refuse(Refusal::MonthlyUnreadable);
    const std::optional<Money> bonus = readRepayment(f.txtMoneyB3);
    if (!bonus) return refuse(Refusal::BonusPaymentUnreadable);
    const std::optional<int> years = readYears(f.txtYear3);
    if (!years) return refuse(Refusal::YearsUnreadable);
    // The rate exactly as typed: 0.375 % is 0.375 %.
    const std::optional<Rate> rate = parseRate(f.txtRate3).rate;
    if (!rate) return refuse(Refusal::RateUnreadable);
    if (*monthly > kMaxMonthlyPayment) return refuse(Refusal::MonthlyAboveLimit);
    if (*bonus > kMaxBonusPayment) return refuse(Refusal::BonusAboveLimit);

    // Each principal is kept to four places before the two are added.
    const std::optional<Money> monthlyPrincipal = presentValue(*rate, 12, *years, *monthly);
    const std::optional<Money> bonusPrincipal = presentValue(*rate, 2, *years, *bonus);
    if (!monthlyPrincipal || !bonusPrincipal) return refuse(Refusal::OutOfRange);
    const std::optional<Money> loan = add(*monthlyPrincipal, *bonusPrincipal);
    const std::optional<Money> total = totalRepaid(*monthly, *bonus, *years);
    if (!loan || !total) return refuse(Refusal::OutOfRange);

    return {Quote{PageKind::Repayment, *rate, *years, *monthlyPrincipal, *bonusPrincipal, *monthly,
                  *bonus, *total},
            {}};
}

std::optional<Quote> RepaymentPage::execute(RepaymentFields& f) const {
    return page_steps::show(alert_, calculate(f), f.hensaigaku3, f.hensaigakuB3, f.hensaigakuS3);
}

void RepaymentPage::clear(RepaymentFields& f) const {
    page_steps::clearAll(alert_, f.txtMoney3, f.txtMoneyB3, f.txtYear3, f.txtRate3, f.hensaigaku3,
                         f.hensaigakuB3, f.hensaigakuS3);
}

}  // namespace polvenka
