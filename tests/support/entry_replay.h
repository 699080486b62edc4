#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>

#include "entry/entry_box.h"
#include "entry/numeric_entry.h"

namespace polvenka {

// A box held in memory that behaves as Qt's line edit does around the entry behaviour, so that
// what a user does can be replayed without a window: each action delivers key down, character
// and change in the line edit's order. Like the line edit it keeps a selection as an anchor and
// a caret, removes whole code points with Backspace, and raises the change for every edit, even
// one that leaves the text as it was. The caret steps over code points; a line edit steps over
// grapheme clusters, which differ only for text (combining marks, flags) that no key or paste
// lets into a box.
class EntryReplay : public EntryBox {
  public:
    // What Left or Right without Shift does to a selection: the desktops' key scheme ends it at
    // its own side; the scheme Qt uses where the platform names none steps from the caret.
    enum class Arrows { EndSelection, StepFromCaret };

    explicit EntryReplay(EntryKind kind, Arrows arrows = Arrows::EndSelection)
        : entry_(kind), arrows_(arrows) {}

    // User actions.
    void type(char16_t character);  // a key that produces a character; 8 is Backspace
    void backspace();
    void pressDelete();  // the Delete key, with or without Shift
    // Shift+Insert, the context menu's Paste, a middle click or a drop at the caret. Returns
    // false when the text is refused; the alert sounds and the box stays as it was.
    bool paste(const std::u16string& text);
    void home(bool shift);
    void end(bool shift);
    void left(bool shift);
    void right(bool shift);

    // What the program does, as the line edit's own functions do it.
    void select(int start, int length);  // a negative length puts the caret at the start
    void setCaret(int position);         // beyond the end: ignored
    void setText(const std::u16string& text);

    int caret() const { return caret_; }
    int anchor() const { return anchor_; }
    int selectionStart() const { return std::min(anchor_, caret_); }
    int alerts() const { return alerts_; }

    // EntryBox
    std::u16string text() const override { return text_; }
    int selectionLength() const override { return std::abs(caret_ - anchor_); }
    int insertionPoint() const override { return selectionStart(); }
    void moveCaretToEnd() override { end(false); }
    void replaceText(const std::u16string& text) override { setText(text); }
    void insertText(const std::u16string& text) override;

  private:
    int length() const { return static_cast<int>(text_.size()); }
    // Caret positions one code point before and after a position.
    int previousPosition(int position) const;
    int nextPosition(int position) const;
    void moveCaret(int position, bool keepAnchor);
    // Removes the units between two positions; the caret lands at the first.
    void remove(int from, int to);

    NumericEntry entry_;
    Arrows arrows_;
    std::u16string text_;
    int caret_ = 0;
    int anchor_ = 0;  // the selection runs between anchor and caret
    int alerts_ = 0;
};

}  // namespace polvenka
