#pragma once

#include <cstdint>
#include <optional>

namespace polvenka {

// A fixed-point amount: a signed 64-bit count of ten-thousandths.
// Every operation that could leave the range returns std::nullopt instead of wrapping.
class Money {
  public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t tenThousandths) { return Money(tenThousandths); }
    constexpr std::int64_t raw() const { return n_; }

    friend constexpr bool operator==(Money a, Money b) = default;
    friend constexpr auto operator<=>(Money a, Money b) = default;

  private:
    constexpr explicit Money(std::int64_t n) : n_(n) {}
    std::int64_t n_ = 0;
};

// Exactly k.
Money fromWhole(std::int32_t k);

// x * 10000 is formed in binary64, then rounded to an integer with ties to even:
// 0.03125 -> 0.0312. Fails for NaN, infinities and values out of range.
std::optional<Money> fromDouble(double x);

// The binary64 value nearest to n / 10000.
double toDouble(Money m);

std::optional<Money> add(Money a, Money b);
std::optional<Money> subtract(Money a, Money b);
// Exact product with a whole factor (12, 2).
std::optional<Money> multiply(Money a, std::int64_t k);
// Product of two amounts, rounded to four places with ties to even; exact when b is whole.
std::optional<Money> multiply(Money a, Money b);

}  // namespace polvenka
