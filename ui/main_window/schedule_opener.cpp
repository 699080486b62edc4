#include "ui/main_window/schedule_opener.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QtDebug>

#include "ui/main_window/schedule_library.h"

namespace polvenka::ui {

namespace {

using ShowSchedule = QWidget* (*)(QWidget*, const Quote*, const ScheduleSetup*);
using ReadSetup = void (*)(const QWidget*, ScheduleSetup*);

struct Entries {
    ShowSchedule show = nullptr;
    ShowSchedule update = nullptr;
    ReadSetup setup = nullptr;
};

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
    e.setup = reinterpret_cast<ReadSetup>(library().resolve("polvenka_schedule_setup"));
    if (!e.show || !e.update || !e.setup) {
        qWarning().noquote() << "The repayment schedule window cannot be loaded:"
                             << library().errorString();
        return {};
    }
    return e;
}

const Entries& entries() {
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
    if (!library().isLoaded() || !entries().update) return;
    entries().update(owner, &quote, &setup);
}

ScheduleSetup scheduleSetup(const QWidget* window) {
    ScheduleSetup setup;
    if (entries().setup) entries().setup(window, &setup);
    return setup;
}

}  // namespace polvenka::ui
