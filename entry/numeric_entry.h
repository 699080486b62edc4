#pragma once

#include <optional>
#include <string>

#include "entry/entry_box.h"
#include "entry/entry_kind.h"

namespace polvenka {

// The behaviour the numeric entry boxes share: the key filter and length limit, emptying with
// the Delete key, and regrouping after every change. It reacts to the three events a toolkit
// delivers, in this order: key down, character, change.
class NumericEntry {
  public:
    static constexpr int kDeleteKey = 46;
    static constexpr char16_t kBackspace = 8;

    explicit NumericEntry(EntryKind kind) : rules_(rulesOf(kind)) {}

    const EntryRules& rules() const { return rules_; }

    // Delete empties the box wherever the caret is and whatever is selected; modifiers are not
    // looked at. The toolkit then handles the key as usual and finds nothing to delete.
    void keyDown(EntryBox& box, int keyCode) const;

    // The character to insert, or 0 to discard it. Only Backspace, digits and (in rate boxes)
    // "." get through, and a character that would take the box past its length is refused. The
    // length limit applies to typing only: program-set text is never cut.
    char16_t keyPress(const EntryBox& box, char16_t character) const;

    // After any change of the text: caret to the end, then regrouping. Text that does not read
    // as a number (pasted) stays as it stands, for the page to refuse.
    void change(EntryBox& box);

  private:
    // Only a different text is set: setting an equal one would still move a line edit's caret
    // and lose the selection.
    static void setText(EntryBox& box, const std::u16string& text);

    EntryRules rules_;
    // Regrouping sets the text, which raises the change once more; that run finds the text it
    // set and has nothing to regroup. The depth bound keeps the handling finite whatever the
    // box makes of the text.
    std::optional<std::u16string> regrouped_;
    int depth_ = 0;
};

}  // namespace polvenka
