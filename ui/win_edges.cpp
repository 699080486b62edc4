#include "ui/win_edges.h"

#include <qdrawutil.h>
#include <QBrush>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QtMath>

namespace polvenka::ui {

namespace {

// Outer top-left, outer bottom-right, inner top-left, inner bottom-right:
//   1 1 1 1 1 2
//   1 3 3 3 4 2
//   1 3 F F 4 2
//   1 4 4 4 4 2
//   2 2 2 2 2 2
// The edge in device pixels, as it is one device pixel wide at any scale.
QRect deviceRect(const QPainter* painter, const QRect& rect) {
    const qreal ratio = painter->device()->devicePixelRatio();
    return QRect(qRound(ratio * rect.x()), qRound(ratio * rect.y()), qRound(ratio * rect.width()),
                 qRound(ratio * rect.height()));
}

// Below 4 device pixels the line rasteriser leaves out pixels of its short lines; there the
// edge is left to it.
bool tooSmall(const QPainter* painter, const QRect& rect) {
    const QRect device = deviceRect(painter, rect);
    return device.width() < 4 || device.height() < 4;
}

void drawShades(QPainter* painter, QRect rect, const QColor& outerLight, const QColor& outerDark,
                const QColor& innerLight, const QColor& innerDark, const QBrush* fill) {
    const qreal ratio = painter->device()->devicePixelRatio();
    const bool scaled = !qFuzzyCompare(ratio, qreal(1));
    if (scaled) {
        painter->save();
        painter->scale(1 / ratio, 1 / ratio);
        rect = deviceRect(painter, rect);
    }
    const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    painter->fillRect(x, y, 1, h - 1, outerLight);
    painter->fillRect(x + 1, y, w - 2, 1, outerLight);
    painter->fillRect(x, y + h - 1, w, 1, outerDark);
    painter->fillRect(x + w - 1, y, 1, h - 1, outerDark);
    if (w > 4 && h > 4) {
        painter->fillRect(x + 1, y + 1, 1, h - 3, innerLight);
        painter->fillRect(x + 2, y + 1, w - 4, 1, innerLight);
        painter->fillRect(x + 1, y + h - 2, w - 2, 1, innerDark);
        painter->fillRect(x + w - 2, y + 1, 1, h - 3, innerDark);
        if (fill) painter->fillRect(x + 2, y + 2, w - 4, h - 4, *fill);
    }
    if (scaled) painter->restore();
}

}  // namespace

void drawWinPanel(QPainter* painter, const QRect& rect, const QPalette& palette, bool sunken,
                  const QBrush* fill) {
    if (rect.width() < 2 || rect.height() < 2) return;
    if (tooSmall(painter, rect)) return qDrawWinPanel(painter, rect, palette, sunken, fill);
    if (sunken) {
        drawShades(painter, rect, palette.dark().color(), palette.light().color(),
                   palette.shadow().color(), palette.midlight().color(), fill);
    } else {
        drawShades(painter, rect, palette.light().color(), palette.shadow().color(),
                   palette.midlight().color(), palette.dark().color(), fill);
    }
}

void drawWinButton(QPainter* painter, const QRect& rect, const QPalette& palette, bool sunken,
                   const QBrush* fill) {
    if (rect.width() < 2 || rect.height() < 2) return;
    if (tooSmall(painter, rect)) return qDrawWinButton(painter, rect, palette, sunken, fill);
    if (sunken) {
        drawShades(painter, rect, palette.shadow().color(), palette.light().color(),
                   palette.dark().color(), palette.button().color(), fill);
    } else {
        drawShades(painter, rect, palette.light().color(), palette.shadow().color(),
                   palette.button().color(), palette.dark().color(), fill);
    }
}

}  // namespace polvenka::ui
