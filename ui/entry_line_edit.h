#pragma once

#include <QLineEdit>

#include "entry/entry_box.h"
#include "entry/numeric_entry.h"

namespace polvenka::ui {

// A line edit that hands its key-down, character and change events to NumericEntry.
// Its own maximum length stays at Qt's default: a line edit's limit also cuts text the program
// sets, while the entry's limit applies to typing only.
class EntryLineEdit : public QLineEdit, private EntryBox {
  public:
    EntryLineEdit(EntryKind kind, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::u16string text() const override;
    int selectionLength() const override;
    void moveCaretToEnd() override;
    void replaceText(const std::u16string& text) override;

    NumericEntry entry_;
};

}  // namespace polvenka::ui
