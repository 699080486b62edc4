#include "pages/page_steps.h"

#include "core/level_payment.h"
#include "core/number_format.h"

namespace polvenka::page_steps {

std::optional<int> readYears(std::string_view yearsText) {
    const std::optional<std::int32_t> years = parseWholeNumber(yearsText);
    // No term leaves no period to repay in.
    if (!years || *years < 1) return std::nullopt;
    return *years;
}

std::optional<Money> instalment(Rate rate, int periodsPerYear, int years, Money principal) {
    return levelInstalment(principal, rate, periodsPerYear, long{years} * periodsPerYear);
}

std::optional<Money> presentValue(Rate rate, int periodsPerYear, int years, Money payment) {
    return levelPresentValue(payment, rate, periodsPerYear, long{years} * periodsPerYear);
}

std::optional<Money> totalRepaid(Money monthly, Money bonus, int years) {
    const std::optional<Money> monthlyByYears = multiply(monthly, years);
    const std::optional<Money> bonusByYears = multiply(bonus, years);
    if (!monthlyByYears || !bonusByYears) return std::nullopt;
    const std::optional<Money> monthlyTotal = multiply(*monthlyByYears, 12);
    const std::optional<Money> bonusTotal = multiply(*bonusByYears, 2);
    if (!monthlyTotal || !bonusTotal) return std::nullopt;
    return add(*monthlyTotal, *bonusTotal);
}

std::optional<Quote> show(const Alert& alert, const Answer& answer, std::string& first,
                          std::string& second, std::string& third) {
    if (!answer.quote) {
        alert();
        return std::nullopt;
    }
    auto texts = shownTexts(*answer.quote);
    first = std::move(texts[0]);
    second = std::move(texts[1]);
    third = std::move(texts[2]);
    return answer.quote;
}

}  // namespace polvenka::page_steps
