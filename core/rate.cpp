#include "core/rate.h"

#include <algorithm>

namespace polvenka {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Units of a Rate in one percent.
constexpr std::int64_t kUnitsPerPercent = Rate::kScale / 100;

}  // namespace

RateReading parseRate(std::string_view text) {
    const auto refuse = [](RateProblem why) { return RateReading{std::nullopt, why}; };
    if (text.empty()) return refuse(RateProblem::Empty);
    // A minus sign before what would read as a rate: negative rather than no number at all.
    if (text[0] == '-' && text.size() > 1) {
        const RateReading rest = parseRate(text.substr(1));
        if (rest.rate || rest.problem == RateProblem::AboveHundred ||
            rest.problem == RateProblem::TooManyDecimals)
            return refuse(RateProblem::Negative);
        return refuse(RateProblem::NotANumber);
    }
    std::size_t i = 0;
    std::int64_t whole = 0;
    bool anyDigit = false;
    bool aboveHundred = false;
    for (; i < text.size() && text[i] != '.'; ++i) {
        if (text[i] == ',') continue;
        if (!isDigit(text[i])) return refuse(RateProblem::NotANumber);
        anyDigit = true;
        // Held at 101 once above 100 %: no overflow, and the rest is still read.
        whole = std::min<std::int64_t>(whole * 10 + (text[i] - '0'), 101);
        aboveHundred = aboveHundred || whole > 100;
    }
    std::int64_t fraction = 0;  // in units
    std::int64_t weight = kUnitsPerPercent;
    bool tooManyDecimals = false;
    if (i < text.size()) {
        for (++i; i < text.size(); ++i) {
            if (!isDigit(text[i])) return refuse(RateProblem::NotANumber);
            anyDigit = true;
            const int d = text[i] - '0';
            if (weight > 1) {
                weight /= 10;
                fraction += d * weight;
            } else if (d != 0) {
                tooManyDecimals = true;
            }
        }
    }
    if (!anyDigit) return refuse(RateProblem::NotANumber);
    if (aboveHundred || (whole == 100 && (fraction != 0 || tooManyDecimals)))
        return refuse(RateProblem::AboveHundred);
    if (tooManyDecimals) return refuse(RateProblem::TooManyDecimals);
    return {Rate::fromUnits(whole * kUnitsPerPercent + fraction), RateProblem::None};
}

std::string rateProblemEnglish(std::string_view subject, RateProblem problem,
                               std::string_view text) {
    std::string why;
    switch (problem) {
        case RateProblem::None:
            return {};
        case RateProblem::Empty:
            return std::string(subject) + " is empty";
        case RateProblem::NotANumber:
            why = " is not a number";
            break;
        case RateProblem::Negative:
            why = " is below 0 percent";
            break;
        case RateProblem::AboveHundred:
            why = " is above 100 percent";
            break;
        case RateProblem::TooManyDecimals:
            why = " has more than 7 decimals";
            break;
    }
    return std::string(subject) + why + ": " + std::string(text);
}

std::string rateProblemJapanese(std::string_view subject, RateProblem problem,
                                std::string_view text) {
    std::string why;
    switch (problem) {
        case RateProblem::None:
            return {};
        case RateProblem::Empty:
            return std::string(subject) + " が空です";
        case RateProblem::NotANumber:
            why = " が数として読めません";
            break;
        case RateProblem::Negative:
            why = " が0%未満です";
            break;
        case RateProblem::AboveHundred:
            why = " が100%を超えています";
            break;
        case RateProblem::TooManyDecimals:
            why = " の小数が7桁を超えています";
            break;
    }
    return std::string(subject) + why + ": " + std::string(text);
}

std::string formatPercent(Rate rate) {
    const std::int64_t whole = rate.units() / kUnitsPerPercent;
    std::int64_t fraction = rate.units() % kUnitsPerPercent;
    std::string text = std::to_string(whole);
    if (fraction == 0) return text;
    std::string places;
    for (std::int64_t weight = kUnitsPerPercent / 10; weight >= 1; weight /= 10) {
        places += static_cast<char>('0' + fraction / weight);
        fraction %= weight;
    }
    while (places.back() == '0') places.pop_back();
    return text + '.' + places;
}

}  // namespace polvenka
