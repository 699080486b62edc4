#include "core/rate.h"

namespace polvenka {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Units of a Rate in one percent.
constexpr std::int64_t kUnitsPerPercent = Rate::kScale / 100;

}  // namespace

std::optional<Rate> parseRate(std::string_view text) {
    std::size_t i = 0;
    std::int64_t whole = 0;
    bool anyDigit = false;
    for (; i < text.size() && text[i] != '.'; ++i) {
        if (text[i] == ',') continue;
        if (!isDigit(text[i])) return std::nullopt;
        anyDigit = true;
        whole = whole * 10 + (text[i] - '0');
        if (whole > 100) return std::nullopt;  // above 100 %, and no overflow
    }
    std::int64_t fraction = 0;  // in units
    std::int64_t weight = kUnitsPerPercent;
    if (i < text.size()) {
        for (++i; i < text.size(); ++i) {
            if (!isDigit(text[i])) return std::nullopt;
            anyDigit = true;
            const int d = text[i] - '0';
            if (weight > 1) {
                weight /= 10;
                fraction += d * weight;
            } else if (d != 0) {
                return std::nullopt;
            }
        }
    }
    if (!anyDigit) return std::nullopt;
    return Rate::fromUnits(whole * kUnitsPerPercent + fraction);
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
