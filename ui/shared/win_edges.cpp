#include "ui/shared/win_edges.h"

#include <qdrawutil.h>
#include <QBrush>
#include <QColor>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QtMath>

namespace polvenka::ui {

namespace {

// The four shades of an edge, drawn in this order over its fill:
//   1 1 1 1 1 2
//   1 3 3 3 4 2
//   1 3 F F 4 2
//   1 4 4 4 4 2
//   2 2 2 2 2 2
struct Shades {
    QColor outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
};

// Below 4 device pixels the line rasteriser leaves out pixels of its short lines, and below 2
// logical pixels nothing is drawn: there the edge is left to Qt.
bool leftToQt(const QPainter* painter, const QRect& rect) {
    const qreal ratio = painter->device()->devicePixelRatio();
    return rect.width() < 2 || rect.height() < 2 || qRound(ratio * rect.width()) < 4 ||
           qRound(ratio * rect.height()) < 4;
}

void drawShades(QPainter* painter, const QRect& rect, const Shades& shades, const QBrush* fill) {
    // In device pixels, as the edge is one device pixel wide at any scale.
    const qreal ratio = painter->device()->devicePixelRatio();
    const bool scaled = !qFuzzyCompare(ratio, qreal(1));
    if (scaled) {
        painter->save();
        painter->scale(1 / ratio, 1 / ratio);
    }
    const int x = qRound(ratio * rect.x()), y = qRound(ratio * rect.y());
    const int w = qRound(ratio * rect.width()), h = qRound(ratio * rect.height());
    painter->fillRect(x, y, 1, h - 1, shades.outerTopLeft);
    painter->fillRect(x + 1, y, w - 2, 1, shades.outerTopLeft);
    painter->fillRect(x, y + h - 1, w, 1, shades.outerBottomRight);
    painter->fillRect(x + w - 1, y, 1, h - 1, shades.outerBottomRight);
    if (w > 4 && h > 4) {
        painter->fillRect(x + 1, y + 1, 1, h - 3, shades.innerTopLeft);
        painter->fillRect(x + 2, y + 1, w - 4, 1, shades.innerTopLeft);
        painter->fillRect(x + 1, y + h - 2, w - 2, 1, shades.innerBottomRight);
        painter->fillRect(x + w - 2, y + 1, 1, h - 3, shades.innerBottomRight);
        if (fill) painter->fillRect(x + 2, y + 2, w - 4, h - 4, *fill);
    }
    if (scaled) painter->restore();
}

}  // namespace

void drawWinPanel(QPainter* painter, const QRect& rect, const QPalette& palette, bool sunken,
                  const QBrush* fill) {
    if (leftToQt(painter, rect)) return qDrawWinPanel(painter, rect, palette, sunken, fill);
    const QColor light = palette.light().color(), dark = palette.dark().color();
    const QColor shadow = palette.shadow().color(), midlight = palette.midlight().color();
    drawShades(
        painter, rect,
        sunken ? Shades{dark, light, shadow, midlight} : Shades{light, shadow, midlight, dark},
        fill);
}

void drawWinButton(QPainter* painter, const QRect& rect, const QPalette& palette, bool sunken,
                   const QBrush* fill) {
    if (leftToQt(painter, rect)) return qDrawWinButton(painter, rect, palette, sunken, fill);
    const QColor light = palette.light().color(), dark = palette.dark().color();
    const QColor shadow = palette.shadow().color(), button = palette.button().color();
    drawShades(painter, rect,
               sunken ? Shades{shadow, light, dark, button} : Shades{light, shadow, button, dark},
               fill);
}

}  // namespace polvenka::ui
