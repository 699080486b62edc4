#include "ui/application.h"

#include <QApplication>
#include <QIcon>

#include "ui/classic_style.h"
#include "ui/fonts.h"
#include "ui/qt_translation.h"

namespace polvenka::ui {

void setUpApplication() {
    QApplication::setApplicationName(QStringLiteral("Polvenka"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    // The desktop entry's name: docks and Wayland compositors find the icon and name by it.
    QApplication::setDesktopFileName(QStringLiteral(POLVENKA_DESKTOP_ID));
    // A file icon is read only when a window first draws it.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    installFontSubstitutions();
    // The toolkit's default font of a Japanese desktop, for the menu and the About window's
    // version line, copyright line and OK button.
    QApplication::setFont(uiFont(FontSize::Default));
    QApplication::setStyle(createClassicStyle());
    installQtTranslation();
}

}  // namespace polvenka::ui
