#pragma once

#include <QIcon>
#include <QProxyStyle>

namespace polvenka::ui {

// The program's icon, read from its raw pixels: a picture read by file name alone first loads
// every image-format plugin to ask whether it knows the format, and even a PNG read as one has
// the plugins looked through first.
QIcon programIcon();

// The application's style with the icons of the tool bars' and the menu bar's overflow buttons
// read only when first drawn: a menu bar reads its button's icon as it is built, by file name,
// and the button shows only when the menu does not fit.
class DeferredIconStyle : public QProxyStyle {
  public:
    // Without a base, the desktop's default style.
    explicit DeferredIconStyle(QStyle* base = nullptr) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace polvenka::ui
