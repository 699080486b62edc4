#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "ui/main_window/main_window.h"
#include "ui/shared/alert_sound.h"
#include "ui/shared/application.h"

namespace {

// Qt aborts when it finds no display; say so plainly instead.
bool hasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Commands, --help, --version and refused arguments end here, with or without a display.
    if (const std::optional<int> status = polvenka::app::handleCommandLine(argc, argv))
        return *status;
    if (!hasDisplay()) {
        std::fputs(
            "Polvenka needs a graphical desktop: no display was found (DISPLAY and "
            "WAYLAND_DISPLAY are not set).\n",
            stderr);
        return 1;
    }
    QApplication app(argc, argv);
    polvenka::ui::setUpApplication();

    polvenka::ui::MainWindow window(polvenka::ui::playAlertSound);
    window.show();
    if (const std::optional<QString> plan =
            polvenka::app::planOperand(QCoreApplication::arguments()))
        window.openPlan(*plan);
    return QApplication::exec();
}
