#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace polvenka::ui {

// The rectangle moved just enough to lie inside the available area; where it is larger than
// the area, its top-left corner goes to the area's, so that its caption and menu stay in reach.
QRect placedInside(const QRect& wanted, const QRect& available);

// Puts a top-level window, without its frame, at the designed place on the screen there, or as
// near to it as lets the window lie inside that screen's available area.
void placeWindow(QWidget* window, QPoint topLeft);

}  // namespace polvenka::ui
