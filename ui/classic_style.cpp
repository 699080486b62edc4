#include "ui/classic_style.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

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
            qDrawWinPanel(painter, option->rect, option->palette, true);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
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
