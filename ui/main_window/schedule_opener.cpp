#include "ui/main_window/schedule_opener.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QtDebug>

#include "ui/main_window/schedule_library.h"

namespace polvenka::ui {

namespace {

// Only from the library folder of the installation the program runs from, never from the
// linker's search path or the current folder.
ShowSchedule resolve() {
    // Never unloaded: its windows live as long as the program.
    static QLibrary library(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                            QLatin1String(kScheduleLibraryFromProgram) +
                            QLatin1String("/libpolvenka_schedule_window"));
    if (auto show = reinterpret_cast<ShowSchedule>(library.resolve("polvenka_show_schedule")))
        return show;
    qWarning().noquote() << "The repayment schedule window cannot be loaded:"
                         << library.errorString();
    return nullptr;
}

ShowSchedule linked = nullptr;

}  // namespace

void useLinkedScheduleWindow(ShowSchedule show) { linked = show; }

bool showSchedule(QWidget* owner, const Quote& quote) {
    if (linked) {
        linked(owner, &quote);
        return true;
    }
    static const ShowSchedule show = resolve();
    if (!show) return false;
    show(owner, &quote);
    return true;
}

}  // namespace polvenka::ui
