#include "ui/shared/classic_style.h"

#include <QApplication>
#include <QFrame>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include "ui/shared/win_edges.h"

namespace polvenka::ui {

namespace {

class ClassicStyle : public QProxyStyle {
  public:
    ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // The style tints an entry box's inner edge with the colour behind the box, and at a
        // scale factor lets that colour show between the edge's lines. The box's edge is drawn
        // as a result label's is: the system's 3-D colours on the field's own background.
        if (element == PE_FrameLineEdit) {
            painter->fillRect(option->rect, option->palette.base());
            drawWinPanel(painter, option->rect, option->palette, true);
            return;
        }
        // The tab pages' raised frame, and a button neither default nor checked: the style's
        // own bevels, filled faster.
        if (element == PE_FrameTabWidget) {
            drawWinButton(painter, option->rect, option->palette, false);
            return;
        }
        if (element == PE_PanelButtonCommand) {
            const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            if (button && !(button->features & QStyleOptionButton::DefaultButton) &&
                !(option->state & State_On) && (option->state & (State_Raised | State_Sunken))) {
                const QBrush face = option->palette.brush(QPalette::Button);
                drawWinButton(painter, option->rect, option->palette, option->state & State_Sunken,
                              &face);
                return;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        // The result labels' and panels' sunken edge, filled faster.
        if (element == CE_ShapedFrame) {
            const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            if (frame && frame->frameShape == QFrame::WinPanel &&
                (option->state & (State_Sunken | State_Raised))) {
                drawWinPanel(painter, option->rect, option->palette, option->state & State_Sunken);
                return;
            }
        }
        // Under the About window the main window lends its disabled colours the inactive
        // look; a menu item greyed on its own stays grey there.
        if (element == CE_MenuBarItem) {
            const auto* bar = qobject_cast<const QMenuBar*>(widget);
            const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            const QAction* action = bar ? bar->actionAt(option->rect.center()) : nullptr;
            if (item && !bar->isEnabled() && action && !action->isEnabled()) {
                QStyleOptionMenuItem greyed = *item;
                const QPalette own = QApplication::palette(bar);
                for (const QPalette::ColorRole role :
                     {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
                    greyed.palette.setBrush(QPalette::Disabled, role,
                                            own.brush(QPalette::Disabled, role));
                QProxyStyle::drawControl(element, &greyed, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_EtchDisabledText || hint == SH_DitherDisabledText) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

QStyle* createClassicStyle() { return new ClassicStyle; }

}  // namespace polvenka::ui
