// parseMoney, parseWholeNumber and formatNumber on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "core/number_format.h"
#include "tests/fuzz/fuzz_check.h"

using namespace polvenka;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Money> money = parseMoney(text);
    const std::optional<std::int32_t> whole = parseWholeNumber(text);

    // A whole number reads the same as an amount.
    if (whole) FUZZ_CHECK(money && money->raw() == std::int64_t{*whole} * Money::kScale);

    for (const NumberPattern pattern :
         {NumberPattern::Result, NumberPattern::Amount, NumberPattern::Years}) {
        const std::optional<std::string> shown = formatNumber(text, pattern);
        if (text.empty()) {
            FUZZ_CHECK(shown && shown->empty());
            continue;
        }
        // Text renders exactly when it reads as a number, and then as that number does.
        FUZZ_CHECK(shown.has_value() == money.has_value());
        if (!shown) continue;
        FUZZ_CHECK(*shown == formatNumber(*money, pattern));
        // What is shown reads back as the rounded number and is its own regrouped form, so
        // that regrouping a box settles at once. Only where the rounding leaves the range (the
        // top half-yen of it) does the shown text not read back, and is then left alone.
        const __int128 rounded = (__int128{money->raw()} + Money::kScale / 2) / Money::kScale;
        const std::optional<Money> back = parseMoney(*shown);
        if (rounded * Money::kScale > std::numeric_limits<std::int64_t>::max()) {
            FUZZ_CHECK(!back && !formatNumber(*shown, pattern));
            continue;
        }
        FUZZ_CHECK(formatNumber(*shown, pattern) == shown);
        if (!shown->empty()) FUZZ_CHECK(back && back->raw() == rounded * Money::kScale);
    }
    return 0;
}
