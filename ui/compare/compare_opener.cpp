#include "ui/compare/compare_opener.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QtDebug>

#include "ui/main_window/schedule_library.h"

namespace polvenka::ui {

namespace {

ShowComparison linked = nullptr;

// Only from the program's own library folder, as the schedule window's.
ShowComparison resolve() {
    static QLibrary library(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                            QLatin1String(kScheduleLibraryFromProgram) +
                            QLatin1String("/libpolvenka_compare_window"));
    auto show = reinterpret_cast<ShowComparison>(library.resolve("polvenka_show_comparison"));
    if (!show)
        qWarning().noquote() << "The comparison window cannot be loaded:" << library.errorString();
    return show;
}

}  // namespace

QWidget* showComparison(QWidget* owner, const std::optional<plan::Plan>& current,
                        const std::string& problem) {
    static const ShowComparison loaded = linked ? nullptr : resolve();
    const ShowComparison show = linked ? linked : loaded;
    if (!show) return nullptr;
    return show(owner, current ? &*current : nullptr, problem.c_str());
}

void useLinkedComparisonWindow(ShowComparison show) { linked = show; }

}  // namespace polvenka::ui
