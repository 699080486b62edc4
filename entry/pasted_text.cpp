#include "entry/pasted_text.h"

#include "entry/entry_box.h"
#include "entry/numeric_entry.h"

namespace polvenka {

namespace {

// An empty box with the caret at its end: all a paste into a fresh box needs.
class FreshBox : public EntryBox {
  public:
    explicit FreshBox(EntryKind kind) : entry_(kind) {}

    bool paste(std::u16string_view pasted) { return entry_.paste(*this, pasted); }

    std::u16string text() const override { return text_; }
    int selectionLength() const override { return 0; }
    int insertionPoint() const override { return static_cast<int>(text_.size()); }
    void moveCaretToEnd() override {}
    void replaceText(const std::u16string& text) override {
        text_ = text;
        entry_.change(*this);
    }
    void insertText(const std::u16string& text) override {
        text_.insert(static_cast<std::size_t>(insertionPoint()), text);
        entry_.change(*this);
    }

  private:
    NumericEntry entry_;
    std::u16string text_;
};

}  // namespace

std::optional<std::u16string> pastedText(EntryKind kind, std::u16string_view pasted) {
    FreshBox box(kind);
    if (!box.paste(pasted)) return std::nullopt;
    return box.text();
}

}  // namespace polvenka
