// Opening the schedule window against opening an empty window of the same kind (a top-level
// child of the main window, of the same size), in one process on the offscreen platform: created,
// shown and painted. The first schedule window also loads its library with Qt Charts and Qt Print
// Support; it is timed on its own.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "pages/loan_page.h"
#include "schedule/repayment_schedule.h"
#include "ui/application.h"
#include "ui/schedule_opener.h"

namespace {

using polvenka::schedule::Plan;

Plan planOf(const char* years) {
    polvenka::LoanFields f{"30,000,000", "10,000,000", years, "2.5", "", "", ""};
    polvenka::LoanPage([] {}).execute(f);
    return *polvenka::schedule::planFor(f);
}

void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

double openEmpty(QWidget* owner) {
    QElapsedTimer timer;
    timer.start();
    auto* window = new QWidget(owner, Qt::Window);
    window->resize(760, 820);
    window->show();
    settle();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    delete window;
    settle();
    return ms;
}

double openSchedule(QWidget* owner, const Plan& plan) {
    QElapsedTimer timer;
    timer.start();
    polvenka::ui::showSchedule(owner, 0, plan);
    settle();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    for (QWidget* child : owner->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isWindow()) delete child;
    settle();
    return ms;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    polvenka::ui::setUpApplication();
    QWidget owner;
    owner.resize(488, 334);
    owner.show();
    settle();
    openEmpty(&owner);  // Qt's own first-window costs, for both

    const Plan typical = planOf("35"), longest = planOf("99");
    const double first = openSchedule(&owner, typical);
    std::vector<double> empty, years35, years99;
    for (int round = 0; round < 15; ++round) {
        empty.push_back(openEmpty(&owner));
        years35.push_back(openSchedule(&owner, typical));
        years99.push_back(openSchedule(&owner, longest));
    }
    const double e = median(empty);
    std::printf("%-40s %9s %8s %8s\n", "schedule window (median of 15)", "ms", "ratio", "target");
    std::printf("%-40s %9.2f %8s %8s\n", "empty window of the same kind", e, "1.000", "");
    std::printf("%-40s %9.2f %8.2f %8s\n", "first open, library loaded, 35 years", first, first / e,
                "50 ms");
    std::printf("%-40s %9.2f %8.2f %8s\n", "again, 35 years (490 rows)", median(years35),
                median(years35) / e, "50 ms");
    std::printf("%-40s %9.2f %8.2f %8s\n", "again, 99 years (1,386 rows)", median(years99),
                median(years99) / e, "50 ms");
    return 0;
}
