#include "core/number_format.h"

#include <limits>

namespace polvenka {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr std::int64_t kMaxRaw = std::numeric_limits<std::int64_t>::max();

// Appends one digit to a non-negative count, failing instead of overflowing.
bool appendDigit(std::int64_t& value, char digit, std::int64_t limit) {
    const int d = digit - '0';
    if (value > (limit - d) / 10) return false;
    value = value * 10 + d;
    return true;
}

}  // namespace

std::optional<Money> parseMoney(std::string_view text) {
    std::size_t i = 0;
    std::int64_t whole = 0;
    bool anyDigit = false;
    for (; i < text.size() && text[i] != '.'; ++i) {
        if (text[i] == ',') continue;
        if (!isDigit(text[i]) || !appendDigit(whole, text[i], kMaxRaw / Money::kScale))
            return std::nullopt;
        anyDigit = true;
    }
    std::int64_t fraction = 0;
    int places = 0;
    int roundingDigit = 0;  // the fifth decimal place
    bool beyondFifth = false;
    if (i < text.size()) {
        for (++i; i < text.size(); ++i) {
            if (!isDigit(text[i])) return std::nullopt;
            anyDigit = true;
            const int d = text[i] - '0';
            if (places < 4) {
                fraction = fraction * 10 + d;
                ++places;
            } else if (places == 4) {
                roundingDigit = d;
                ++places;
            } else if (d != 0) {
                beyondFifth = true;
            }
        }
    }
    if (!anyDigit) return std::nullopt;
    for (; places < 4; ++places) fraction *= 10;
    if (whole > (kMaxRaw - fraction) / Money::kScale) return std::nullopt;

    std::int64_t raw = whole * Money::kScale + fraction;
    const bool roundUp = roundingDigit > 5 || (roundingDigit == 5 && (beyondFifth || raw % 2 != 0));
    if (roundUp) {
        if (raw == kMaxRaw) return std::nullopt;
        ++raw;
    }
    return Money::fromRaw(raw);
}

std::optional<std::int32_t> parseWholeNumber(std::string_view text) {
    std::int64_t value = 0;
    bool anyDigit = false;
    for (char c : text) {
        if (c == ',') continue;
        if (!isDigit(c) || !appendDigit(value, c, std::numeric_limits<std::int32_t>::max()))
            return std::nullopt;
        anyDigit = true;
    }
    if (!anyDigit) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string formatNumber(Money value, NumberPattern pattern) {
    const std::int64_t n = value.raw();
    // Work on the magnitude as unsigned, so that the most negative value cannot overflow.
    const unsigned long long magnitude =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    unsigned long long whole = magnitude / Money::kScale;
    if (magnitude % Money::kScale >= Money::kScale / 2) ++whole;
    if (whole == 0) return {};

    const std::string digits = std::to_string(whole);
    const bool grouped = pattern != NumberPattern::Years;
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (n < 0) out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (grouped && i != 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::optional<std::string> formatNumber(std::string_view text, NumberPattern pattern) {
    if (text.empty()) return std::string();
    const std::optional<Money> value = parseMoney(text);
    if (!value) return std::nullopt;
    return formatNumber(*value, pattern);
}

}  // namespace polvenka
