#include "ui/entry_line_edit.h"

#include <QKeyEvent>

namespace polvenka::ui {

EntryLineEdit::EntryLineEdit(EntryKind kind, QWidget* parent) : QLineEdit(parent), entry_(kind) {
    // Keys must reach the filter as plain characters.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setInputMethodHints(kind == EntryKind::Rate ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
    if (entry_.rules().regrouping)
        connect(this, &QLineEdit::textChanged, this, [this] { entry_.change(*this); });
}

void EntryLineEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Delete) {
        entry_.keyDown(*this, NumericEntry::kDeleteKey);
    } else if (!event->text().isEmpty() && key != Qt::Key_Tab && key != Qt::Key_Backtab) {
        // What a key types, control characters included (Ctrl+V comes as 22, Enter as 13).
        if (entry_.keyPress(*this, event->text().front().unicode()) == 0) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

std::u16string EntryLineEdit::text() const { return QLineEdit::text().toStdU16String(); }

int EntryLineEdit::selectionLength() const { return QLineEdit::selectionLength(); }

void EntryLineEdit::moveCaretToEnd() { end(false); }

void EntryLineEdit::replaceText(const std::u16string& text) {
    setText(QString::fromStdU16String(text));
}

}  // namespace polvenka::ui
