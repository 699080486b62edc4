// The entry model on arbitrary sequences of keys, characters, selections and pasted text. After
// every action the box holds what typing can put there, and its caret and selection lie inside
// the text at code point boundaries; a refused paste leaves the box exactly as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/number_format.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/entry_replay.h"

using namespace polvenka;

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Between the halves of a surrogate pair.
bool splitsAPair(const std::u16string& text, int position) {
    return position > 0 && position < static_cast<int>(text.size()) &&
           text[position - 1] >= 0xD800 && text[position - 1] <= 0xDBFF &&
           text[position] >= 0xDC00 && text[position] <= 0xDFFF;
}

void checkBox(EntryKind kind, const EntryReplay& box) {
    const std::u16string text = box.text();
    const EntryRules rules = rulesOf(kind);
    if (rules.regrouping) {
        // The empty text or its own regrouped digits, no more of them than typing can leave.
        std::string ascii;
        for (char16_t c : text) {
            FUZZ_CHECK(isDigit(c) || c == u',');
            ascii += static_cast<char>(c);
        }
        FUZZ_CHECK(text.empty() || formatNumber(ascii, *rules.regrouping) == ascii);
        FUZZ_CHECK(std::count_if(ascii.begin(), ascii.end(), [](char c) { return c != ','; }) <=
                   rules.maxDigits);
    } else {
        FUZZ_CHECK(text.size() <= static_cast<std::size_t>(rules.maxLength));
        for (char16_t c : text) FUZZ_CHECK(isDigit(c) || c == u'.');
    }
    const int length = static_cast<int>(text.size());
    FUZZ_CHECK(box.caret() >= 0 && box.caret() <= length);
    FUZZ_CHECK(box.anchor() >= 0 && box.anchor() <= length);
    FUZZ_CHECK(!splitsAPair(text, box.caret()) && !splitsAPair(text, box.anchor()));
}

// Pasted text: arbitrary units, or figures as people copy them, in ASCII or full width.
std::u16string pastedText(FuzzedDataProvider& in) {
    std::u16string pasted;
    const bool figures = in.ConsumeBool();
    for (std::size_t n = in.ConsumeIntegralInRange<std::size_t>(0, 24); n > 0; --n) {
        if (!figures) {
            pasted += in.ConsumeIntegral<char16_t>();
            continue;
        }
        static constexpr char16_t kFigures[] = u"0123456789,.\uFF10\uFF11\uFF15\uFF19\uFF0C\uFF0E";
        pasted += kFigures[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kFigures) - 2)];
    }
    return pasted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const auto kind = static_cast<EntryKind>(in.ConsumeIntegralInRange<int>(0, 2));
    EntryReplay box(kind, in.ConsumeBool() ? EntryReplay::Arrows::EndSelection
                                           : EntryReplay::Arrows::StepFromCaret);
    for (int steps = 0; steps < 256 && in.remaining_bytes() > 0; ++steps) {
        switch (in.ConsumeIntegralInRange<int>(0, 8)) {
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
                break;
            case 4: {
                const int start = in.ConsumeIntegralInRange<int>(-2, 20);
                box.select(start, in.ConsumeIntegralInRange<int>(-20, 20));
                break;
            }
            case 5:
                box.setCaret(in.ConsumeIntegralInRange<int>(-2, 20));
                break;
            case 6: {
                const std::u16string text = box.text();
                const int caret = box.caret(), anchor = box.anchor(), alerts = box.alerts();
                if (!box.paste(pastedText(in))) {
                    FUZZ_CHECK(box.alerts() == alerts + 1);
                    FUZZ_CHECK(box.text() == text && box.caret() == caret &&
                               box.anchor() == anchor);
                } else {
                    FUZZ_CHECK(box.alerts() == alerts);
                }
                break;
            }
            case 7: {
                const bool shift = in.ConsumeBool();
                in.ConsumeBool() ? box.left(shift) : box.right(shift);
                break;
            }
            case 8: {
                const bool shift = in.ConsumeBool();
                in.ConsumeBool() ? box.home(shift) : box.end(shift);
                break;
            }
        }
        checkBox(kind, box);
    }
    return 0;
}
