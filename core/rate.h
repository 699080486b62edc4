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

// Reads a percentage as the rate box holds it: digits with "," anywhere before the point
// (ignored), at most one "." and at least one digit. Fails on anything else, above 100 %, and
// on a nonzero decimal beyond the seventh, which no rate box can hold.
std::optional<Rate> parseRate(std::string_view percentText);

// The percentage with as many decimals as it needs: "0.375", "2.5", "3", "0".
std::string formatPercent(Rate rate);

}  // namespace polvenka
