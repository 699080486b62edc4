#include "entry/entry_replay.h"

#include <algorithm>

namespace polvenka {

namespace {

// Key codes of the keys that carry no character; the rest never matter to the entry behaviour.
constexpr int kBackspaceKey = 8;
constexpr int kOtherKey = 0;

}  // namespace

void EntryReplay::type(char16_t character) {
    if (character == NumericEntry::kBackspace) return backspace();
    entry_.keyDown(*this, kOtherKey);
    const char16_t let = entry_.keyPress(*this, character);
    if (let != 0) edit(std::u16string(1, let));
}

void EntryReplay::backspace() {
    entry_.keyDown(*this, kBackspaceKey);
    if (entry_.keyPress(*this, NumericEntry::kBackspace) == 0) return;
    if (selectionLength_ == 0) {
        if (caret_ == 0) return;
        selectionStart_ = caret_ - 1;
        selectionLength_ = 1;
    }
    edit(u"");
}

void EntryReplay::pressDelete() {
    entry_.keyDown(*this, NumericEntry::kDeleteKey);
    // The line edit's own handling of the key, which now finds an empty box.
    if (selectionLength_ == 0) {
        if (caret_ == length()) return;
        selectionStart_ = caret_;
        selectionLength_ = 1;
    }
    edit(u"");
}

void EntryReplay::paste(const std::u16string& text) { edit(text); }

void EntryReplay::select(int start, int length) {
    selectionStart_ = std::clamp(start, 0, this->length());
    selectionLength_ = std::clamp(length, 0, this->length() - selectionStart_);
    caret_ = selectionStart_ + selectionLength_;
}

void EntryReplay::setCaret(int position) {
    caret_ = std::clamp(position, 0, length());
    selectionStart_ = caret_;
    selectionLength_ = 0;
}

void EntryReplay::moveCaretToEnd() { setCaret(length()); }

void EntryReplay::replaceText(const std::u16string& text) {
    const std::u16string before = text_;
    text_ = text;
    setCaret(length());  // where a line edit leaves it after a text is set
    changed(before);
}

void EntryReplay::edit(const std::u16string& inserted) {
    const std::u16string before = text_;
    const int start = selectionLength_ > 0 ? selectionStart_ : caret_;
    text_.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(selectionLength_),
                  inserted);
    setCaret(start + static_cast<int>(inserted.size()));
    changed(before);
}

void EntryReplay::changed(const std::u16string& before) {
    if (text_ != before) entry_.change(*this);
}

}  // namespace polvenka
