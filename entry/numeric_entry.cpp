#include "entry/numeric_entry.h"

#include <algorithm>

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

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Full-width forms, as Japanese text often writes figures.
constexpr char16_t kWideZero = u'\uFF10';
constexpr char16_t kWideNine = u'\uFF19';
constexpr char16_t kWidePoint = u'\uFF0E';
constexpr char16_t kWideComma = u'\uFF0C';

}  // namespace

void NumericEntry::keyDown(EntryBox& box, int keyCode) const {
    if (keyCode == kDeleteKey) setText(box, u"");
}

char16_t NumericEntry::keyPress(const EntryBox& box, char16_t character) const {
    if (character == kBackspace) return character;
    const bool point = rules_.letsPointThrough && character == u'.';
    if (!point && !isDigit(character)) return 0;
    const auto typedLength = box.text().size() - static_cast<std::size_t>(box.selectionLength());
    if (typedLength + 1 > static_cast<std::size_t>(rules_.maxLength)) return 0;
    return character;
}

std::optional<std::u16string> NumericEntry::typedForm(std::u16string_view pasted) const {
    const bool dropsSeparators = rules_.regrouping == NumberPattern::Amount;
    std::u16string typed;
    typed.reserve(pasted.size());
    for (char16_t c : pasted) {
        if (c >= kWideZero && c <= kWideNine) {
            c = static_cast<char16_t>(u'0' + (c - kWideZero));
        } else if (rules_.letsPointThrough && c == kWidePoint) {
            c = u'.';
        } else if (dropsSeparators && (c == u',' || c == kWideComma)) {
            continue;
        }
        if (!isDigit(c) && !(rules_.letsPointThrough && c == u'.')) return std::nullopt;
        typed += c;
    }
    return typed;
}

bool NumericEntry::withinTypingLimits(const std::u16string& text) const {
    if (!rules_.regrouping) return text.size() <= static_cast<std::size_t>(rules_.maxLength);
    const std::optional<std::string> ascii = toAscii(text);
    if (!ascii) return false;
    const std::optional<std::string> grouped = formatNumber(*ascii, *rules_.regrouping);
    return grouped && std::count_if(grouped->begin(), grouped->end(), [](char c) {
                          return c >= '0' && c <= '9';
                      }) <= rules_.maxDigits;
}

bool NumericEntry::paste(EntryBox& box, std::u16string_view pasted) const {
    const std::optional<std::u16string> typed = typedForm(pasted);
    if (!typed) return false;
    const int selected = box.selectionLength();
    if (typed->empty() && selected == 0) return true;
    std::u16string result = box.text();
    result.replace(static_cast<std::size_t>(box.insertionPoint()),
                   static_cast<std::size_t>(selected), *typed);
    if (!withinTypingLimits(result)) return false;
    box.insertText(*typed);
    return true;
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
