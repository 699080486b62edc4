#pragma once

#include <QList>
#include <QWidget>

class QTabBar;

namespace polvenka::ui {

// One row of tabs over pages that share the control's own coordinates, so that a page's
// elements are placed exactly where the layout says, counted from the control's top-left.
class TabControl : public QWidget {
    Q_OBJECT
  public:
    TabControl(int tabHeight, int tabsPerRow, QWidget* parent);

    // A new page covering the whole control; its elements are placed in control coordinates.
    QWidget* addPage(const QString& caption);
    QWidget* page(int index) const { return pages_.at(index).page; }
    // A widget of the page that lies above the tab strip, shown with its page.
    void addOverlay(int index, QWidget* widget);
    int currentIndex() const;
    void setCurrentIndex(int index);
    QTabBar* tabBar() const { return bar_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showPage(int index);

    QTabBar* bar_;
    struct Page {
        QWidget* page;
        QList<QWidget*> overlays;
    };
    QList<Page> pages_;
    int tabHeight_;
};

}  // namespace polvenka::ui
