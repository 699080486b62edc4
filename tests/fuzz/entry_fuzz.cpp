// The entry model on arbitrary sequences of keys, characters, selections and pasted text.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/number_format.h"
#include "entry/entry_replay.h"
#include "tests/fuzz/fuzz_check.h"

using namespace polvenka;

namespace {

std::string ascii(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        FUZZ_CHECK(c < 0x80);
        out += static_cast<char>(c);
    }
    return out;
}

// A box that only ever received typed characters holds the empty text or its own regrouped
// form (amount, years), or only digits and points within its length (rate).
void checkTyped(EntryKind kind, const EntryReplay& box) {
    const std::string text = ascii(box.text());
    const EntryRules rules = rulesOf(kind);
    if (rules.regrouping) {
        FUZZ_CHECK(text.empty() || formatNumber(text, *rules.regrouping) == text);
        // The separator trick is the one way past the typing limit, by a single character.
        FUZZ_CHECK(text.size() <= static_cast<std::size_t>(rules.maxLength) + 1);
    } else {
        FUZZ_CHECK(text.size() <= static_cast<std::size_t>(rules.maxLength));
        for (char c : text) FUZZ_CHECK((c >= '0' && c <= '9') || c == '.');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const auto kind = static_cast<EntryKind>(in.ConsumeIntegralInRange<int>(0, 2));
    EntryReplay box(kind);
    bool onlyTyped = true;
    for (int steps = 0; steps < 256 && in.remaining_bytes() > 0; ++steps) {
        switch (in.ConsumeIntegralInRange<int>(0, 6)) {
            case 0:
                box.type(static_cast<char16_t>(u'0' + in.ConsumeIntegralInRange<int>(0, 9)));
                break;
            case 1:
                box.type(in.ConsumeIntegral<char16_t>());
                break;
            case 2:
                box.backspace();
                break;
            case 3:
                box.pressDelete();
                onlyTyped = true;  // the box is empty again
                break;
            case 4: {
                const int start = in.ConsumeIntegralInRange<int>(-2, 20);
                box.select(start, in.ConsumeIntegralInRange<int>(-2, 20));
                break;
            }
            case 5:
                box.setCaret(in.ConsumeIntegralInRange<int>(-2, 20));
                break;
            case 6: {
                std::u16string pasted;
                for (std::size_t n = in.ConsumeIntegralInRange<std::size_t>(0, 24); n > 0; --n)
                    pasted += in.ConsumeIntegral<char16_t>();
                box.paste(pasted);
                onlyTyped = false;
                break;
            }
        }
        const int length = static_cast<int>(box.text().size());
        FUZZ_CHECK(box.caret() >= 0 && box.caret() <= length);
        FUZZ_CHECK(box.selectionStart() >= 0 &&
                   box.selectionStart() + box.selectionLength() <= length);
        if (box.text().empty()) onlyTyped = true;
        if (onlyTyped) checkTyped(kind, box);
    }
    return 0;
}
