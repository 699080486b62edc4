#pragma once

#include <QClipboard>
#include <QLineEdit>

#include "entry/entry_box.h"
#include "entry/numeric_entry.h"
#include "pages/alert.h"

namespace polvenka::ui {

// A line edit that hands its key-down, character and change events to NumericEntry, and every
// way of pasting (Shift+Insert, the context menu, a middle click, a drop) to its paste rule,
// which answers text that typing could not have entered with the alert.
// Its own maximum length stays at Qt's default: a line edit's limit also cuts text the program
// sets, while the entry's limit applies to typing only.
class EntryLineEdit : public QLineEdit, private EntryBox {
  public:
    EntryLineEdit(EntryKind kind, Alert alert, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void pasteFrom(QClipboard::Mode mode);
    // Inserts the text by the paste rule, or sounds the alert; returns whether it went in.
    bool pasteText(const QString& text);

    // EntryBox
    std::u16string text() const override;
    int selectionLength() const override;
    int insertionPoint() const override;
    void moveCaretToEnd() override;
    void replaceText(const std::u16string& text) override;
    void insertText(const std::u16string& text) override;

    NumericEntry entry_;
    Alert alert_;
};

}  // namespace polvenka::ui
