#pragma once

#include <QTableView>

namespace polvenka::ui {

// A table view that a keyboard user can leave: Tab, Shift+Tab, Ctrl+Tab and Ctrl+Shift+Tab go
// to the window's next or previous control, the arrows move among cells, and F2 or Enter edit
// an editable cell (Enter activates one that is not). An empty table shows a hint line.
class TableView : public QTableView {
    Q_OBJECT
  public:
    explicit TableView(QWidget* parent = nullptr);

    // The line drawn in an empty table, saying how to fill it.
    void setEmptyHint(const QString& hint);
    QString emptyHint() const { return emptyHint_; }
    // Focus to the window's next (or previous) control.
    void leave(bool forward) { focusNextPrevChild(forward); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QString emptyHint_;
};

}  // namespace polvenka::ui
