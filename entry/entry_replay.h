#pragma once

#include <string>

#include "entry/entry_box.h"
#include "entry/numeric_entry.h"

namespace polvenka {

// A box held in memory that behaves as a toolkit's line edit does around the entry behaviour,
// so that what a user does can be replayed without a window: each action delivers key down,
// character and change in the toolkit's order.
class EntryReplay : public EntryBox {
  public:
    explicit EntryReplay(EntryKind kind) : entry_(kind) {}

    // User actions.
    void type(char16_t character);  // a key that produces a character
    void backspace();
    void pressDelete();                      // the Delete key
    void paste(const std::u16string& text);  // passes no filter
    void select(int start, int length);      // clamped to the text
    void setCaret(int position);             // clamped to the text

    int caret() const { return caret_; }
    int selectionStart() const { return selectionStart_; }

    // EntryBox
    std::u16string text() const override { return text_; }
    int selectionLength() const override { return selectionLength_; }
    void moveCaretToEnd() override;
    void replaceText(const std::u16string& text) override;

  private:
    // Replaces the selection (or inserts at the caret) as a line edit does, then reports the
    // change.
    void edit(const std::u16string& inserted);
    void changed(const std::u16string& before);
    int length() const { return static_cast<int>(text_.size()); }

    NumericEntry entry_;
    std::u16string text_;
    int caret_ = 0;
    int selectionStart_ = 0;
    int selectionLength_ = 0;
};

}  // namespace polvenka
