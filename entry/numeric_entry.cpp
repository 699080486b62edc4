#include "entry/numeric_entry.h"

#include <optional>

namespace polvenka {

namespace {

// Entry text is ASCII; anything beyond it cannot read as a number.
std::optional<std::string> toAscii(const std::u16string& text) {
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] > 0x7F) return std::nullopt;
        out[i] = static_cast<char>(text[i]);
    }
    return out;
}

std::u16string fromAscii(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

void NumericEntry::keyDown(EntryBox& box, int keyCode) const {
    if (keyCode == kDeleteKey) setText(box, u"");
}

char16_t NumericEntry::keyPress(const EntryBox& box, char16_t character) const {
    if (character == kBackspace) return character;
    const bool point = rules_.letsPointThrough && character == u'.';
    if (!point && (character < u'0' || character > u'9')) return 0;
    const auto typedLength = box.text().size() - static_cast<std::size_t>(box.selectionLength());
    if (typedLength + 1 > static_cast<std::size_t>(rules_.maxLength)) return 0;
    return character;
}

void NumericEntry::change(EntryBox& box) {
    if (!rules_.regrouping || depth_ > 1) return;
    box.moveCaretToEnd();
    // The change that setting the regrouped text raised: that text is grouped already.
    if (regrouped_ && box.text() == *regrouped_) {
        regrouped_.reset();
        return;
    }
    regrouped_.reset();
    ++depth_;
    if (const std::optional<std::string> ascii = toAscii(box.text())) {
        if (const std::optional<std::string> grouped = formatNumber(*ascii, *rules_.regrouping)) {
            std::u16string text = fromAscii(*grouped);
            if (box.text() != text) {
                regrouped_ = text;
                box.replaceText(text);
            }
        }
    }
    --depth_;
}

void NumericEntry::setText(EntryBox& box, const std::u16string& text) {
    if (box.text() != text) box.replaceText(text);
}

}  // namespace polvenka
