#include "ui/application.h"

#include <QApplication>

#include "ui/fonts.h"
#include "ui/icons.h"

namespace polvenka::ui {

void setUpApplication() {
    QApplication::setApplicationName(QStringLiteral("Polvenka"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    // No image-format plugin is loaded before the window shows: the icon is read as a PNG,
    // and the menu bar's overflow button reads its icon when first drawn.
    QApplication::setStyle(new DeferredIconStyle);
    QApplication::setWindowIcon(programIcon());
    installFontSubstitutions();
    // The toolkit's default font of a Japanese desktop, for the menu and the About window's
    // version line, copyright line and OK button.
    QApplication::setFont(uiFont(FontSize::Default));
}

}  // namespace polvenka::ui
