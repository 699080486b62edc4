#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "entry/entry_box.h"
#include "entry/entry_kind.h"

namespace polvenka {

// The behaviour the numeric entry boxes share: the key filter and length limit, emptying with
// the Delete key, pasting by the typing rules, and regrouping after every change. It reacts to
// the three events a toolkit delivers, in this order: key down, character, change.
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

    // Pasted or dropped text goes in only as typing could have put it there: full-width digits
    // (and in rate boxes the full-width point) become ASCII, an amount box drops separators,
    // and then every character must be one the box lets through and the box must hold no more
    // than typing can fill (maxDigits after regrouping; maxLength characters in a rate box).
    // Returns false, having left the box alone, when the text is refused; the caller sounds
    // the alert. Nothing to paste and nothing selected leaves the box alone too.
    [[nodiscard]] bool paste(EntryBox& box, std::u16string_view pasted) const;

    // After any change of the text: caret to the end, then regrouping. Text that does not read
    // as a number (set by the program) stays as it stands.
    void change(EntryBox& box);

  private:
    // The pasted text as typing would have put it in, or nothing if typing could not have.
    std::optional<std::u16string> typedForm(std::u16string_view pasted) const;
    // Whether a box holding this text holds no more than typing can put there.
    bool withinTypingLimits(const std::u16string& text) const;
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
