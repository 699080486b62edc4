// parseMoney, parseWholeNumber and formatNumber on arbitrary text and arbitrary amounts, judged
// by the reference written apart from them (GMP integers on the decimal digits).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "core/number_format.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/reference/reference.h"

using namespace polvenka;

namespace {

constexpr NumberPattern kPatterns[] = {NumberPattern::Result, NumberPattern::Amount,
                                       NumberPattern::Years};

reference::Grouping groupingOf(NumberPattern pattern) {
    return pattern == NumberPattern::Years ? reference::Grouping::None
                                           : reference::Grouping::ByThrees;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Money> money = parseMoney(text);
    const std::optional<std::int32_t> whole = parseWholeNumber(text);

    // Both readings against the reference's.
    const std::optional<std::int64_t> expectedMoney = reference::readAmount(text);
    FUZZ_CHECK(money.has_value() == expectedMoney.has_value());
    if (money) FUZZ_CHECK(money->raw() == *expectedMoney);
    const std::optional<std::int32_t> expectedWhole = reference::readWhole(text);
    FUZZ_CHECK(whole == expectedWhole);

    // Any amount, negative ones included: the first eight bytes as its ten-thousandths.
    std::int64_t raw = 0;
    std::memcpy(&raw, data, std::min(size, sizeof raw));

    for (const NumberPattern pattern : kPatterns) {
        const reference::Grouping grouping = groupingOf(pattern);
        FUZZ_CHECK(formatNumber(Money::fromRaw(raw), pattern) == reference::display(raw, grouping));

        // Text renders as the reference reads and displays it; text that does not read as a
        // number does not render.
        const std::optional<std::string> shown = formatNumber(text, pattern);
        if (text.empty()) {
            FUZZ_CHECK(shown && shown->empty());
            continue;
        }
        FUZZ_CHECK(shown.has_value() == expectedMoney.has_value());
        if (!shown) continue;
        FUZZ_CHECK(*shown == reference::display(*expectedMoney, grouping));

        // What is shown is its own regrouped form, so that regrouping a box settles at once;
        // only where rounding to whole units leaves the range (the top half unit) does the
        // shown text not read back.
        const __int128 rounded = (__int128{money->raw()} + 5000) / 10000 * 10000;
        if (rounded > std::numeric_limits<std::int64_t>::max()) {
            FUZZ_CHECK(!formatNumber(*shown, pattern));
            continue;
        }
        FUZZ_CHECK(formatNumber(*shown, pattern) == shown);
    }
    return 0;
}
