/*
 * Finds the comparison window's two entry points. Each comes from a function a program linked in
 * through the useLinked setters, or else from a library beside the program, resolved on that
 * entry's first call. The resolved pointer is kept in a function-local static, so the lookup
 * happens once per entry and a failed lookup is not tried again.
 */
#include "ui/compare/compare_opener.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QtDebug>

#include "ui/main_window/schedule_library.h"

namespace polvenka::ui {

namespace {

ShowComparison linked = nullptr;
ComparePlans linkedPlans = nullptr;

// Only from the program's own library folder, as the schedule window's.
QFunctionPointer resolve(const char* entry) {
    // One library object serves both entries. Its name has no suffix, which QLibrary completes for
    // the platform.
    static QLibrary library(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                            QLatin1String(kScheduleLibraryFromProgram) +
                            QLatin1String("/libpolvenka_compare_window"));
    const QFunctionPointer found = library.resolve(entry);
    if (!found)
        qWarning().noquote() << "The comparison window cannot be loaded:" << library.errorString();
    return found;
}

}  // namespace

QWidget* showComparison(QWidget* owner, const std::optional<plan::Plan>& current,
                        const std::string& problem) {
    // A null result is kept as well, so later calls return null without trying to load again. A
    // function linked in later still comes first.
    static const auto loaded =
        linked ? nullptr : reinterpret_cast<ShowComparison>(resolve("polvenka_show_comparison"));
    const ShowComparison show = linked ? linked : loaded;
    if (!show) return nullptr;
    return show(owner, current ? &*current : nullptr, problem.c_str());
}

void useLinkedComparisonWindow(ShowComparison show) { linked = show; }

QWidget* comparePlans(QWidget* owner, const std::vector<plan::Plan>& plans,
                      const std::vector<std::string>& names) {
    static const auto loaded =
        linkedPlans ? nullptr : reinterpret_cast<ComparePlans>(resolve("polvenka_compare_plans"));
    const ComparePlans compare = linkedPlans ? linkedPlans : loaded;
    if (!compare) return nullptr;
    // The C strings point into names, which outlives the call. The count passed is the number of
    // plans, so names needs at least as many entries.
    std::vector<const char*> texts;
    for (const std::string& name : names) texts.push_back(name.c_str());
    return compare(owner, plans.data(), texts.data(), static_cast<int>(plans.size()));
}

void useLinkedComparePlans(ComparePlans compare) { linkedPlans = compare; }

}  // namespace polvenka::ui
