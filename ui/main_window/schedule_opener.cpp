#include "ui/main_window/schedule_opener.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>
#include <QtDebug>

#include "ui/main_window/schedule_library.h"

namespace polvenka::ui {

namespace {

using ShowSchedule = QWidget* (*)(QWidget*, const Quote*);

// Where the library is installed relative to the program, then where the build put it.
ShowSchedule resolve() {
    const QStringList places{
        QCoreApplication::applicationDirPath() + QLatin1Char('/') +
            QLatin1String(kScheduleLibraryFromProgram),
        QLatin1String(kScheduleLibraryInBuild),
    };
    QString errors;
    for (const QString& place : places) {
        // Never unloaded: its windows live as long as the program.
        static QLibrary library;
        library.setFileName(place + QLatin1String("/libpolvenka_schedule_window"));
        if (auto show = reinterpret_cast<ShowSchedule>(library.resolve("polvenka_show_schedule")))
            return show;
        errors += library.errorString() + QLatin1Char('\n');
    }
    qWarning().noquote() << "The repayment schedule window cannot be loaded:\n" << errors;
    return nullptr;
}

}  // namespace

bool showSchedule(QWidget* owner, const Quote& quote) {
    static const ShowSchedule show = resolve();
    if (!show) return false;
    show(owner, &quote);
    return true;
}

}  // namespace polvenka::ui
