#pragma once

#include <QList>
#include <QWidget>
#include <functional>

class QTabBar;

namespace polvenka::ui {

// One row of tabs over pages that share the control's own coordinates, so that a page's
// elements are placed exactly where the layout says, counted from the control's top-left.
class TabControl : public QWidget {
    Q_OBJECT
  public:
    TabControl(int tabHeight, int tabsPerRow, QWidget* parent);

    // Fills a page with its elements.
    using Builder = std::function<void(QWidget* page)>;

    // A new page covering the whole control; its elements are placed in control coordinates.
    // The builder fills it when it is first shown, so that a page behind costs nothing until
    // then.
    QWidget* addPage(const QString& caption, Builder builder = {});
    // The page, filled first if it has not been shown yet.
    QWidget* page(int index);
    // While deferred, the current page is shown empty; ending the deferral fills it. A window
    // can so be mapped before its front page is built, and draw its first frame whole.
    void deferBuilding(bool defer);
    bool buildingDeferred() const { return deferred_; }
    // A widget of the page that lies above the tab strip, shown with its page.
    void addOverlay(int index, QWidget* widget);
    int count() const { return static_cast<int>(pages_.size()); }
    int currentIndex() const;
    void setCurrentIndex(int index);
    QTabBar* tabBar() const { return bar_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showPage(int index);
    void build(int index);

    QTabBar* bar_;
    struct Page {
        QWidget* page;
        Builder builder;  // empty once the page is built
        QList<QWidget*> overlays;
    };
    QList<Page> pages_;
    int tabHeight_;
    bool deferred_ = false;
};

}  // namespace polvenka::ui
