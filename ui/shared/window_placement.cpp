#include "ui/shared/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace polvenka::ui {

QRect placedInside(const QRect& wanted, const QRect& available) {
    const auto axis = [](int position, int length, int start, int room) {
        return std::max(start, std::min(position, start + room - length));
    };
    return {axis(wanted.x(), wanted.width(), available.x(), available.width()),
            axis(wanted.y(), wanted.height(), available.y(), available.height()), wanted.width(),
            wanted.height()};
}

void placeWindow(QWidget* window, QPoint topLeft) {
    const QRect wanted(topLeft, window->size());
    QScreen* screen = QGuiApplication::screenAt(topLeft);
    if (!screen) screen = QGuiApplication::primaryScreen();
    window->setGeometry(screen ? placedInside(wanted, screen->availableGeometry()) : wanted);
}

}  // namespace polvenka::ui
