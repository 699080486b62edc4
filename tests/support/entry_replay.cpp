#include "tests/support/entry_replay.h"

#include <algorithm>

namespace polvenka {

namespace {

// Key codes of the keys that carry no character; the rest never matter to the entry behaviour.
constexpr int kBackspaceKey = 8;
constexpr int kOtherKey = 0;

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

void EntryReplay::type(char16_t character) {
    if (character == NumericEntry::kBackspace) return backspace();
    entry_.keyDown(*this, kOtherKey);
    const char16_t let = entry_.keyPress(*this, character);
    if (let != 0) insertText(std::u16string(1, let));
}

void EntryReplay::backspace() {
    entry_.keyDown(*this, kBackspaceKey);
    if (entry_.keyPress(*this, NumericEntry::kBackspace) == 0) return;
    if (selectionLength() > 0) {
        remove(selectionStart(), selectionStart() + selectionLength());
    } else if (caret_ > 0) {
        remove(previousPosition(caret_), caret_);
    } else {
        return;  // nothing removed: no change
    }
    entry_.change(*this);
}

void EntryReplay::pressDelete() {
    entry_.keyDown(*this, NumericEntry::kDeleteKey);
    // The line edit's own handling of the key, which finds an empty box.
    if (selectionLength() > 0) {
        remove(selectionStart(), selectionStart() + selectionLength());
    } else if (caret_ < length()) {
        remove(caret_, nextPosition(caret_));
    } else {
        return;
    }
    entry_.change(*this);
}

bool EntryReplay::paste(const std::u16string& text) {
    if (entry_.paste(*this, text)) return true;
    ++alerts_;
    return false;
}

void EntryReplay::home(bool shift) { moveCaret(0, shift); }

void EntryReplay::end(bool shift) { moveCaret(length(), shift); }

void EntryReplay::left(bool shift) {
    if (!shift && selectionLength() > 0 && arrows_ == Arrows::EndSelection)
        return moveCaret(selectionStart(), false);
    moveCaret(previousPosition(caret_), shift);
}

void EntryReplay::right(bool shift) {
    if (!shift && selectionLength() > 0 && arrows_ == Arrows::EndSelection)
        return moveCaret(std::max(anchor_, caret_), false);
    moveCaret(nextPosition(caret_), shift);
}

void EntryReplay::select(int start, int length) {
    if (start < 0 || start > this->length()) return;
    anchor_ = start;
    caret_ = static_cast<int>(std::clamp(static_cast<long long>(start) + length, 0LL,
                                         static_cast<long long>(this->length())));
}

void EntryReplay::setCaret(int position) {
    if (position <= length()) moveCaret(std::max(position, 0), false);
}

void EntryReplay::setText(const std::u16string& text) {
    const bool changed = text != text_;
    text_ = text;
    moveCaret(length(), false);
    if (changed) entry_.change(*this);
}

void EntryReplay::insertText(const std::u16string& text) {
    if (selectionLength() > 0) remove(selectionStart(), selectionStart() + selectionLength());
    text_.insert(static_cast<std::size_t>(caret_), text);
    moveCaret(caret_ + static_cast<int>(text.size()), false);
    entry_.change(*this);
}

int EntryReplay::previousPosition(int position) const {
    if (position <= 0) return 0;
    --position;
    if (position > 0 && isLowSurrogate(text_[position]) && isHighSurrogate(text_[position - 1]))
        --position;
    return position;
}

int EntryReplay::nextPosition(int position) const {
    if (position >= length()) return length();
    ++position;
    if (position < length() && isLowSurrogate(text_[position]) &&
        isHighSurrogate(text_[position - 1]))
        ++position;
    return position;
}

void EntryReplay::moveCaret(int position, bool keepAnchor) {
    caret_ = position;
    if (!keepAnchor) anchor_ = position;
}

void EntryReplay::remove(int from, int to) {
    text_.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    moveCaret(from, false);
}

}  // namespace polvenka
