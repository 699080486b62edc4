#include "ui/entry_line_edit.h"

#include <QKeyEvent>
#include <QValidator>

namespace polvenka::ui {

namespace {

// The text of an edit that the line edit is about to take, and where its caret will be.
class EditedText : public EntryBox {
  public:
    EditedText(QString& text, int& caret) : text_(text), caret_(caret) {}

    std::u16string text() const override { return text_.toStdU16String(); }
    int selectionLength() const override { return 0; }
    void moveCaretToEnd() override { caret_ = static_cast<int>(text_.size()); }
    // The line edit takes the new text and then validates it again: that is its change event.
    void replaceText(const std::u16string& text) override {
        text_ = QString::fromStdU16String(text);
        moveCaretToEnd();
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

EntryLineEdit::EntryLineEdit(EntryKind kind, QWidget* parent) : QLineEdit(parent), entry_(kind) {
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
