#include "ui/schedule/table_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace polvenka::ui {

TableView::TableView(QWidget* parent) : QTableView(parent) {
    // Tab belongs to the window's focus chain, not to moving among cells.
    setTabKeyNavigation(false);
}

void TableView::setEmptyHint(const QString& hint) {
    emptyHint_ = hint;
    viewport()->update();
}

void TableView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) &&
        (event->modifiers() & Qt::ControlModifier)) {
        leave(key == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    const QModelIndex current = currentIndex();
    const bool editable = current.isValid() && (model()->flags(current) & Qt::ItemIsEditable);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && editable &&
        state() != QAbstractItemView::EditingState) {
        edit(current);
        return;
    }
    // Pasting into a cell opens its editor and pastes there, by the editor's own rules.
    if (event->matches(QKeySequence::Paste) && editable &&
        state() != QAbstractItemView::EditingState) {
        edit(current);
        if (QWidget* editor = indexWidget(current)) {
            QKeyEvent again(event->type(), key, event->modifiers(), event->text());
            QApplication::sendEvent(editor, &again);
        }
        return;
    }
    QTableView::keyPressEvent(event);
}

void TableView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (emptyHint_.isEmpty() || !model() || model()->rowCount() > 0) return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const int margin = fontMetrics().averageCharWidth();
    painter.drawText(viewport()->rect().adjusted(margin, margin / 2, -margin, 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, emptyHint_);
}

}  // namespace polvenka::ui
