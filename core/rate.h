#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace polvenka {

// An annual interest rate exactly as the user typed it: a whole count of 10^-9 of a fraction,
// so that every percentage with up to seven decimals (0.375 %, .12345 %) is carried without
// rounding. Always from 0 to 1 (100 %).
class Rate {
  public:
    static constexpr std::int64_t kScale = 1'000'000'000;  // units in 1, that is 100 %
    // Decimals of a percentage that a Rate carries.
    static constexpr int kPercentPlaces = 7;

    constexpr Rate() = default;
    // units from 0 to kScale.
    static constexpr std::optional<Rate> fromUnits(std::int64_t units) {
        if (units < 0 || units > kScale) return std::nullopt;
        return Rate(units);
    }
    constexpr std::int64_t units() const { return n_; }
    constexpr bool isZero() const { return n_ == 0; }

    friend constexpr bool operator==(Rate a, Rate b) = default;
    friend constexpr auto operator<=>(Rate a, Rate b) = default;

  private:
    constexpr explicit Rate(std::int64_t n) : n_(n) {}
    std::int64_t n_ = 0;
};

// Why a text is not a rate.
enum class RateProblem {
    None,
    Empty,
    NotANumber,       // anything but digits, "," before the point and one "."
    Negative,         // "-" before a number: no rate is below 0 %
    AboveHundred,     // a number above 100 %
    TooManyDecimals,  // a nonzero decimal beyond the seventh, which no rate box can hold
};

// The rate a text holds, or why it holds none.
struct RateReading {
    std::optional<Rate> rate;
    RateProblem problem = RateProblem::None;  // None exactly when there is a rate

    explicit operator bool() const { return rate.has_value(); }
    Rate operator*() const { return *rate; }
};

// Reads a percentage as the rate box holds it: digits with "," anywhere before the point
// (ignored), at most one "." and at least one digit.
RateReading parseRate(std::string_view percentText);

// Why a text is not a rate, said of `subject` (an option such as "--rate") and followed by the
// text itself: "--rate is above 100 percent: 100.5".
std::string rateProblemEnglish(std::string_view subject, RateProblem problem,
                               std::string_view text);
std::string rateProblemJapanese(std::string_view subject, RateProblem problem,
                                std::string_view text);

// The percentage with as many decimals as it needs: "0.375", "2.5", "3", "0".
std::string formatPercent(Rate rate);

}  // namespace polvenka
