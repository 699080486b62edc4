#pragma once

class QBrush;
class QPainter;
class QPalette;
class QRect;

namespace polvenka::ui {

// The Windows 2-pixel edges of entry boxes, framed labels and buttons, pixel for pixel as Qt's
// qDrawWinPanel and qDrawWinButton draw them (lines one device pixel wide at any scale), but
// filled as solid rectangles: the line rasteriser costs several times more, and the window
// draws a dozen of these edges before its first frame.
void drawWinPanel(QPainter* painter, const QRect& rect, const QPalette& palette, bool sunken,
                  const QBrush* fill = nullptr);
void drawWinButton(QPainter* painter, const QRect& rect, const QPalette& palette, bool sunken,
                   const QBrush* fill = nullptr);

}  // namespace polvenka::ui
