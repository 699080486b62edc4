#include "ui/main_window/refinance_opener.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QtDebug>

#include "ui/main_window/schedule_library.h"

namespace polvenka::ui {

namespace {

ShowRefinance linked = nullptr;

// Only from the program's own library folder, where the schedule window's library is too.
ShowRefinance resolve() {
    // Never unloaded: its window lives as long as the program.
    static QLibrary library(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                            QLatin1String(kScheduleLibraryFromProgram) +
                            QLatin1String("/libpolvenka_refinance_window"));
    const auto show = reinterpret_cast<ShowRefinance>(library.resolve("polvenka_show_refinance"));
    if (!show)
        qWarning().noquote() << "The refinancing window cannot be loaded:" << library.errorString();
    return show;
}

}  // namespace

QWidget* showRefinance(QWidget* owner, const plan::Plan& plan, const plan::RuleTables& tables) {
    static const ShowRefinance loaded = linked ? nullptr : resolve();
    const ShowRefinance show = linked ? linked : loaded;
    return show ? show(owner, &plan, &tables) : nullptr;
}

void useLinkedRefinanceWindow(ShowRefinance show) { linked = show; }

}  // namespace polvenka::ui
