#include "borrowing/borrowable.h"

#include <algorithm>
#include <limits>

#include "core/level_payment.h"
#include "core/number_format.h"
#include "pages/page_steps.h"

namespace polvenka {

namespace {

constexpr std::int64_t kYen = Money::kScale;
constexpr std::int64_t kQuoteStep = 100'000 * kYen;  // lenders quote in steps of 10万円
constexpr std::int64_t kUnitsPerPercent = Rate::kScale / 100;

BorrowingAnswer refuse(BorrowingRefusal why, RateProblem rateProblem = RateProblem::None) {
    return {std::nullopt, why, rateProblem};
}

Money roundedDown(Money amount, std::int64_t step) {
    return Money::fromRaw(amount.raw() - amount.raw() % step);  // amounts here are >= 0
}

// income × ratio ÷ 12 rounded down to the yen, on exact integers: the ratio is a decimal
// percentage, which no binary fraction holds.
std::optional<Money> monthlyShare(Money income, Rate ratio) {
    using Wide = unsigned __int128;
    const Wide product = static_cast<Wide>(income.raw()) * static_cast<Wide>(ratio.units());
    const Wide yen = product / (static_cast<Wide>(Rate::kScale) * 12 * kYen);
    if (yen > static_cast<Wide>(std::numeric_limits<std::int64_t>::max() / kYen))
        return std::nullopt;
    return Money::fromRaw(static_cast<std::int64_t>(yen) * kYen);
}

std::string wholeYen(Money amount) {
    const std::string text = formatNumber(amount, NumberPattern::Result);
    return text.empty() ? "0" : text;
}

}  // namespace

Rate agencyRatio(Money income) {
    const int percent = income < fromWhole(kHigherRatioIncome) ? 30 : 35;
    return *Rate::fromUnits(percent * kUnitsPerPercent);
}

std::string defaultScreeningRate(std::string_view frontPageRate) {
    if (!frontPageRate.empty() && parseRate(frontPageRate)) return std::string(frontPageRate);
    return "3";
}

BorrowingAnswer borrowable(const BorrowingEntries& e) {
    using enum BorrowingRefusal;
    if (e.income.empty()) return refuse(IncomeMissing);
    if (e.rate.empty()) return refuse(RateMissing);
    if (e.years.empty()) return refuse(YearsMissing);

    const std::optional<Money> income = parseMoney(e.income);
    if (!income) return refuse(IncomeUnreadable);
    Rate ratio = agencyRatio(*income);
    if (!e.ratio.empty()) {
        const RateReading typed = parseRate(e.ratio);
        if (!typed)
            return refuse(
                typed.problem == RateProblem::AboveHundred ? RatioAboveHundred : RatioUnreadable,
                typed.problem);
        ratio = *typed;
    }
    const RateReading rate = parseRate(e.rate);
    if (!rate)
        return refuse(rate.problem == RateProblem::AboveHundred ? RateAboveHundred : RateUnreadable,
                      rate.problem);
    const std::optional<int> years = page_steps::readYears(e.years);
    if (!years || *years > kMaxBorrowingYears) return refuse(YearsOutOfRange);
    Money other;
    if (!e.otherMonthly.empty()) {
        const std::optional<Money> typed = parseMoney(e.otherMonthly);
        if (!typed) return refuse(OtherMonthlyUnreadable);
        other = *typed;
    }

    const std::optional<Money> share = monthlyShare(*income, ratio);
    if (!share) return refuse(OutOfRange);
    const std::optional<Money> left = subtract(*share, other);
    if (!left) return refuse(OutOfRange);

    Borrowable result;
    result.ratio = ratio;
    result.monthlyShare = *share;
    result.rate = *rate;
    result.years = *years;
    if (*left <= Money()) {
        result.noRoom = other > Money() ? NoRoom::OtherLoans : NoRoom::NoShare;
        return {result, {}, {}};
    }
    result.monthlyLimit = *left;
    // The present value exact to four places, as the pages compute a loan from its payment.
    const std::optional<Money> amount = page_steps::presentValue(*rate, 12, *years, *left);
    if (!amount) return refuse(OutOfRange);
    result.amount = roundedDown(*amount, kYen);
    result.quotedAmount = roundedDown(*amount, kQuoteStep);
    const std::optional<Money> monthly =
        page_steps::instalment(*rate, 12, *years, result.quotedAmount);
    if (!monthly) return refuse(OutOfRange);
    result.quotedMonthly = *monthly;
    return {result, {}, {}};
}

BorrowableTexts shownTexts(const Borrowable& r) {
    const Money manYen = Money::fromRaw(r.quotedAmount.raw() / 10'000);
    return {formatPercent(r.ratio), wholeYen(r.monthlyLimit), wholeYen(r.amount), wholeYen(manYen),
            wholeYen(r.quotedMonthly)};
}

}  // namespace polvenka
