#include "core/money.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace polvenka {

namespace {

using Limits = std::numeric_limits<std::int64_t>;

std::optional<Money> fromWide(__int128 n) {
    if (n < Limits::min() || n > Limits::max()) return std::nullopt;
    return Money::fromRaw(static_cast<std::int64_t>(n));
}

}  // namespace

Money fromWhole(std::int32_t k) { return Money::fromRaw(std::int64_t{k} * Money::kScale); }

std::optional<Money> fromDouble(double x) {
    const double scaled = x * static_cast<double>(Money::kScale);
    // 2^63 is exact in binary64; the range check also rejects NaN.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(scaled >= -kLimit && scaled < kLimit)) return std::nullopt;
    // The default rounding mode breaks ties to even.
    return Money::fromRaw(static_cast<std::int64_t>(std::nearbyint(scaled)));
}

double toDouble(Money m) {
    const std::int64_t n = m.raw();
    constexpr std::int64_t kExact = std::int64_t{1} << 53;
    // Below 2^53 both n and the scale are exact, so the one division rounds correctly.
    if (n > -kExact && n < kExact)
        return static_cast<double>(n) / static_cast<double>(Money::kScale);
    // Beyond that, let the correctly rounded decimal reader do it.
    const unsigned long long magnitude =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%s%llu.%04llu", n < 0 ? "-" : "",
                                     magnitude / Money::kScale, magnitude % Money::kScale);
    double value = 0;
    std::from_chars(text, text + length, value);
    return value;
}

std::optional<Money> add(Money a, Money b) { return fromWide(__int128{a.raw()} + b.raw()); }

std::optional<Money> subtract(Money a, Money b) { return fromWide(__int128{a.raw()} - b.raw()); }

std::optional<Money> multiply(Money a, std::int64_t k) { return fromWide(__int128{a.raw()} * k); }

std::optional<Money> multiply(Money a, Money b) {
    const __int128 product = __int128{a.raw()} * b.raw();
    __int128 quotient = product / Money::kScale;
    const __int128 remainder = product % Money::kScale;
    const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    if (twice > Money::kScale || (twice == Money::kScale && quotient % 2 != 0))
        quotient += product < 0 ? -1 : 1;
    return fromWide(quotient);
}

}  // namespace polvenka
