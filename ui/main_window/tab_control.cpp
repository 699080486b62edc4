#include "ui/main_window/tab_control.h"

#include <QPainter>
#include <QShortcut>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <utility>

namespace polvenka::ui {

namespace {

// Tabs of one fixed size: the control's width shared among tabsPerRow tabs.
class FixedTabBar : public QTabBar {
  public:
    FixedTabBar(int height, int tabsPerRow, QWidget* parent)
        : QTabBar(parent), height_(height), tabsPerRow_(tabsPerRow) {}

  protected:
    QSize tabSizeHint(int) const override {
        return {parentWidget()->width() / tabsPerRow_, height_};
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

  private:
    int height_;
    int tabsPerRow_;
};

}  // namespace

TabControl::TabControl(int tabHeight, int tabsPerRow, QWidget* parent)
    : QWidget(parent), bar_(new FixedTabBar(tabHeight, tabsPerRow, this)), tabHeight_(tabHeight) {
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    bar_->setUsesScrollButtons(false);
    connect(bar_, &QTabBar::currentChanged, this, &TabControl::showPage);

    // The keyboard's way between pages, as a tab widget has it.
    const auto step = [this](int delta) {
        if (bar_->count() > 0)
            setCurrentIndex((currentIndex() + delta + bar_->count()) % bar_->count());
    };
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [step] { step(1); });
    // Shift+Tab comes as Backtab from some keyboards and as Shift with Tab from others.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                     QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [step] { step(-1); });
}

QWidget* TabControl::addPage(const QString& caption, Builder builder) {
    auto* page = new QWidget(this);
    page->setGeometry(rect());
    page->setAccessibleName(caption);
    page->hide();
    pages_.append(Page{page, std::move(builder), {}});
    // The first tab becomes the current one here, which shows (and builds) its page.
    bar_->addTab(caption);
    bar_->raise();
    return page;
}

QWidget* TabControl::page(int index) {
    build(index);
    return pages_.at(index).page;
}

void TabControl::addOverlay(int index, QWidget* widget) {
    widget->setParent(this);
    pages_[index].overlays.append(widget);
    widget->setVisible(index == currentIndex());
    widget->raise();
}

int TabControl::currentIndex() const { return bar_->currentIndex(); }

void TabControl::setCurrentIndex(int index) { bar_->setCurrentIndex(index); }

void TabControl::deferBuilding(bool defer) {
    deferred_ = defer;
    if (!defer && currentIndex() >= 0) build(currentIndex());
}

void TabControl::build(int index) {
    // Taken out first: the builder may add overlays to its page.
    const Builder builder = std::exchange(pages_[index].builder, {});
    if (!builder) return;
    QWidget* page = pages_[index].page;
    // Widgets added to a page on screen would stay hidden: it is filled out of sight.
    const bool shown = !page->isHidden();
    if (shown) page->hide();
    builder(page);
    if (shown) page->show();
}

void TabControl::showPage(int index) {
    if (index < 0 || index >= pages_.size()) return;
    if (!deferred_) build(index);
    // Show the new page before hiding the old one, so that focus can move into it.
    pages_[index].page->show();
    for (QWidget* overlay : pages_[index].overlays) {
        overlay->show();
        overlay->raise();
    }
    for (int i = 0; i < pages_.size(); ++i) {
        if (i == index) continue;
        pages_[i].page->hide();
        for (QWidget* overlay : pages_[i].overlays) overlay->hide();
    }
}

void TabControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(0, tabHeight_ - 1, 0, 0);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = bar_->size();
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

void TabControl::resizeEvent(QResizeEvent*) {
    bar_->setGeometry(0, 0, width(), tabHeight_);
    for (const Page& page : pages_) page.page->setGeometry(rect());
}

}  // namespace polvenka::ui
