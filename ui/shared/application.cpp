#include "ui/shared/application.h"

#include <QApplication>

#include "ui/shared/classic_style.h"
#include "ui/shared/fonts.h"
#include "ui/shared/icons.h"
#include "ui/shared/qt_translation.h"

namespace polvenka::ui {

void setUpApplication() {
    QApplication::setApplicationName(QStringLiteral("Polvenka"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    // The desktop entry's name: docks and Wayland compositors find the icon and name by it.
    QApplication::setDesktopFileName(QStringLiteral(POLVENKA_DESKTOP_ID));
    QApplication::setWindowIcon(programIcon());
    installFontSubstitutions();
    // The toolkit's default font of a Japanese desktop, for the menu and the About window's
    // version line, copyright line and OK button.
    QApplication::setFont(uiFont(FontSize::Default));
    // No image-format plugin is loaded before the window shows: the icon is read as a PNG,
    // and the menu bar's overflow button reads its icon when first drawn.
    QApplication::setStyle(new DeferredIconStyle(createClassicStyle()));
    installQtTranslation();
}

}  // namespace polvenka::ui
