#include "ui/main_window/schedule_opener.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QtDebug>

#include "ui/main_window/schedule_library.h"

namespace polvenka::ui {

namespace {

struct Entries {
    ShowSchedule show = nullptr;
    ShowSchedule update = nullptr;
    ReadScheduleSetup setup = nullptr;
};

Entries linked;

QLibrary& library() {
    // Never unloaded: its windows live as long as the program.
    static QLibrary library(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                            QLatin1String(kScheduleLibraryFromProgram) +
                            QLatin1String("/libpolvenka_schedule_window"));
    return library;
}

// Only from the library folder of the installation the program runs from, never from the
// linker's search path or the current folder.
Entries resolve() {
    Entries e;
    e.show = reinterpret_cast<ShowSchedule>(library().resolve("polvenka_show_schedule"));
    e.update = reinterpret_cast<ShowSchedule>(library().resolve("polvenka_update_schedule"));
    e.setup = reinterpret_cast<ReadScheduleSetup>(library().resolve("polvenka_schedule_setup"));
    if (!e.show || !e.update || !e.setup) {
        qWarning().noquote() << "The repayment schedule window cannot be loaded:"
                             << library().errorString();
        return {};
    }
    return e;
}

const Entries& entries() {
    if (linked.show) return linked;
    static const Entries e = resolve();
    return e;
}

}  // namespace

QWidget* showSchedule(QWidget* owner, const Quote& quote, const ScheduleSetup* setup) {
    if (!entries().show) return nullptr;
    return entries().show(owner, &quote, setup);
}

void updateSchedule(QWidget* owner, const Quote& quote, const ScheduleSetup& setup) {
    // A window exists only once the library is loaded.
    if (!linked.show && !library().isLoaded()) return;
    if (!entries().update) return;
    entries().update(owner, &quote, &setup);
}

void useLinkedScheduleWindow(ShowSchedule show, ShowSchedule update, ReadScheduleSetup setup) {
    linked = {show, update, setup};
}

ScheduleSetup scheduleSetup(const QWidget* window) {
    ScheduleSetup setup;
    if (entries().setup) entries().setup(window, &setup);
    return setup;
}

}  // namespace polvenka::ui
