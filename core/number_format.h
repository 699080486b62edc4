#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/money.h"

namespace polvenka {

// The three digit patterns the program renders with.
enum class NumberPattern {
    Result,  // "###,###,###,###": result labels, grouped by three
    Amount,  // "#,###,###,###": amount boxes, grouped by three
    Years,   // "##": years boxes, no grouping
};

// Reads a decimal number: digits with "," anywhere before the point (ignored), then at most one
// "." and its decimal places; the integer digits may be absent (".5"). At least one digit is
// required, and nothing else is accepted (no sign, no spaces). Fails on anything else and on
// values out of range.
// Decimal places beyond the fourth are rounded off exactly, ties to even, as fromDouble does:
// .12345 -> 0.1234, .12355 -> 0.1236, .123451 -> 0.1235.
std::optional<Money> parseMoney(std::string_view text);

// Reads a whole number: digits with "," anywhere among them. Fails beyond 32 bits.
std::optional<std::int32_t> parseWholeNumber(std::string_view text);

// Rounds to a whole number, halves away from zero; zero renders as the empty text.
std::string formatNumber(Money value, NumberPattern pattern);

// The empty text renders as itself; text that parseMoney reads renders as its number;
// anything else does not read as a number and yields std::nullopt.
std::optional<std::string> formatNumber(std::string_view text, NumberPattern pattern);

}  // namespace polvenka
