#include "pages/page_steps.h"

#include "core/annuity.h"
#include "core/number_format.h"

namespace polvenka::page_steps {

namespace {

std::optional<double> periods(Money term, int periodsPerYear) {
    const std::optional<Money> n = multiply(term, periodsPerYear);
    if (!n) return std::nullopt;
    return toDouble(*n);
}

}  // namespace

std::optional<Money> readTerm(std::string_view yearsText) {
    const std::optional<std::int32_t> years = parseWholeNumber(yearsText);
    if (!years) return std::nullopt;
    return fromWhole(*years);
}

std::optional<Money> readRate(std::string_view percentText) {
    const std::optional<Money> percent = parseMoney(percentText);
    if (!percent) return std::nullopt;
    const std::optional<Money> rate = fromDouble(toDouble(*percent) / 100);
    if (!rate || toDouble(*rate) > 1) return std::nullopt;
    return rate;
}

std::optional<Money> instalment(Money rate, int periodsPerYear, Money term, Money principal) {
    const std::optional<double> nper = periods(term, periodsPerYear);
    if (!nper) return std::nullopt;
    return fromDouble(PMT(toDouble(rate) / periodsPerYear, *nper, toDouble(principal), 0, 0) * -1);
}

std::optional<Money> presentValue(Money rate, int periodsPerYear, Money term, Money payment) {
    const std::optional<double> nper = periods(term, periodsPerYear);
    if (!nper) return std::nullopt;
    return fromDouble(PV(toDouble(rate) / periodsPerYear, *nper, toDouble(payment), 0, 0) * -1);
}

std::optional<Money> totalRepaid(Money monthly, Money bonus, Money term) {
    const std::optional<Money> monthlyByYears = multiply(monthly, term);
    const std::optional<Money> bonusByYears = multiply(bonus, term);
    if (!monthlyByYears || !bonusByYears) return std::nullopt;
    const std::optional<Money> monthlyTotal = multiply(*monthlyByYears, 12);
    const std::optional<Money> bonusTotal = multiply(*bonusByYears, 2);
    if (!monthlyTotal || !bonusTotal) return std::nullopt;
    return add(*monthlyTotal, *bonusTotal);
}

void show(const Alert& alert, const Results& results, std::string& first, std::string& second,
          std::string& third) {
    if (!results) {
        alert();
        return;
    }
    first = formatNumber((*results)[0], NumberPattern::Result);
    second = formatNumber((*results)[1], NumberPattern::Result);
    third = formatNumber((*results)[2], NumberPattern::Result);
}

}  // namespace polvenka::page_steps
