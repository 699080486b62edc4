#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace polvenka::ui {

// Layouts are written in twips, as the form designer measured them: 15 to a logical pixel.
// Qt's high-DPI scaling then keeps the proportions on any screen.
constexpr int kTwipsPerPixel = 15;

constexpr int toPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

struct TwipRect {
    int x, y, width, height;

    QRect toPixels() const {
        return {ui::toPixels(x), ui::toPixels(y), ui::toPixels(width), ui::toPixels(height)};
    }
};

// Places a child in its container's client area: inside any border the container draws, as the
// form designer counted.
void place(QWidget* child, const TwipRect& rect);

}  // namespace polvenka::ui
