#pragma once

#include <string>

namespace polvenka {

// What the entry behaviour needs of a box. Texts and positions are in UTF-16 code units, as a
// Qt line edit counts them, so that a caret means the same whatever the text holds.
class EntryBox {
  public:
    virtual ~EntryBox() = default;

    virtual std::u16string text() const = 0;
    virtual int selectionLength() const = 0;
    // Where typed or pasted text goes: the start of the selection, or the caret.
    virtual int insertionPoint() const = 0;
    virtual void moveCaretToEnd() = 0;
    // Puts a different text in the box; the box then raises its change event, as a toolkit does.
    virtual void replaceText(const std::u16string& text) = 0;
    // Puts text in place of the selection, or at the caret, as typing does; the box then raises
    // its change event, even where the text comes out the same.
    virtual void insertText(const std::u16string& text) = 0;
};

}  // namespace polvenka
