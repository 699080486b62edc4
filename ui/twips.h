#pragma once

#include <QPoint>
#include <QRect>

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

}  // namespace polvenka::ui
