#include "ui/shared/entry_line_edit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QValidator>

namespace polvenka::ui {

namespace {

// The text of an edit that the line edit is about to take, and where its caret will be.
class EditedText : public EntryBox {
  public:
    EditedText(QString& text, int& caret) : text_(text), caret_(caret) {}

    std::u16string text() const override { return text_.toStdU16String(); }
    int selectionLength() const override { return 0; }
    int insertionPoint() const override { return caret_; }
    void moveCaretToEnd() override { caret_ = static_cast<int>(text_.size()); }
    // The line edit takes the new text and then validates it again: that is its change event.
    void replaceText(const std::u16string& text) override {
        text_ = QString::fromStdU16String(text);
        moveCaretToEnd();
    }
    void insertText(const std::u16string& text) override {
        text_.insert(caret_, QString::fromStdU16String(text));
        caret_ += static_cast<int>(text.size());
    }

  private:
    QString& text_;
    int& caret_;
};

// Regroups each edit before the line edit takes it, so that the box lays out and announces
// the regrouped text once. Regrouping after the text changed would set it a second time.
// A child of the line edit, it outlives the entry behaviour by the line edit's teardown, in
// which nothing is validated.
class Regrouping : public QValidator {
  public:
    Regrouping(NumericEntry& entry, QObject* parent) : QValidator(parent), entry_(entry) {}

    State validate(QString& text, int& caret) const override {
        EditedText edited(text, caret);
        entry_.change(edited);
        return Acceptable;
    }

  private:
    NumericEntry& entry_;
};

}  // namespace

EntryLineEdit::EntryLineEdit(EntryKind kind, Alert alert, QWidget* parent)
    : QLineEdit(parent), entry_(kind), alert_(std::move(alert)) {
    // Keys must reach the filter as plain characters.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setInputMethodHints(kind == EntryKind::Rate ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
    if (entry_.rules().regrouping) setValidator(new Regrouping(entry_, this));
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
    } else if (event->matches(QKeySequence::Paste)) {
        // Shift+Insert; Ctrl+Shift+Insert takes the selection where the desktop keeps one.
        const bool selection = event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                               QApplication::clipboard()->supportsSelection();
        pasteFrom(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EntryLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The standard menu names its actions only by their (translated) captions.
    const QString paste = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text() == paste || action->text().startsWith(paste + QLatin1Char('\t'))) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this,
                    [this] { pasteFrom(QClipboard::Clipboard); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void EntryLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The desktop's middle-click paste of the selection.
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void EntryLineEdit::dropEvent(QDropEvent* event) {
    // Dragging out of an entry box is off, so a drop always brings text from elsewhere.
    const QString dropped = event->mimeData()->text();
    if (dropped.isNull() || isReadOnly()) return QLineEdit::dropEvent(event);
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    if (pasteText(dropped)) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
    QDragLeaveEvent leave;  // hides the drop caret again
    QLineEdit::dragLeaveEvent(&leave);
}

void EntryLineEdit::pasteFrom(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    pasteText(QApplication::clipboard()->text(mode));
}

bool EntryLineEdit::pasteText(const QString& text) {
    if (entry_.paste(*this, text.toStdU16String())) return true;
    if (alert_) alert_();
    return false;
}

std::u16string EntryLineEdit::text() const { return QLineEdit::text().toStdU16String(); }

int EntryLineEdit::selectionLength() const { return QLineEdit::selectionLength(); }

int EntryLineEdit::insertionPoint() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void EntryLineEdit::moveCaretToEnd() { end(false); }

void EntryLineEdit::replaceText(const std::u16string& text) {
    setText(QString::fromStdU16String(text));
}

void EntryLineEdit::insertText(const std::u16string& text) {
    insert(QString::fromStdU16String(text));
}

}  // namespace polvenka::ui
