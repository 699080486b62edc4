// Opening the schedule window against opening an empty window of the same kind (a top-level
// child of the main window, of the same size), in one process on the offscreen platform: created,
// shown and painted. Loading the window's library (with Qt Charts and Qt Print Support) and the
// first window, which pays for the first use of its kinds of widget, are timed on their own.
// Wall time and the process's CPU time are both given: on a busy machine the CPU time is the
// better guide to what an idle one would show.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLibrary>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "bench/timed.h"
#include "pages/loan_page.h"
#include "plan/plan_file.h"
#include "schedule/repayment_schedule.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/schedule_library.h"
#include "ui/main_window/schedule_opener.h"
#include "ui/shared/application.h"

namespace {

using polvenka::bench::Cost;
using polvenka::bench::median;
using polvenka::bench::timed;

using polvenka::Quote;

Quote quoteOf(const char* years) {
    const polvenka::LoanFields f{"30,000,000", "10,000,000", years, "2.5", "", "", ""};
    return *polvenka::LoanPage::calculate(f).quote;
}

void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void closeWindows(QWidget* owner) {
    for (QWidget* child : owner->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isWindow()) delete child;
    settle();
}

Cost openEmpty(QWidget* owner) {
    const Cost cost = timed([owner] {
        auto* window = new QWidget(owner, Qt::Window);
        window->resize(760, 820);
        window->show();
        settle();
    });
    closeWindows(owner);
    return cost;
}

Cost openSchedule(QWidget* owner, const Quote& quote) {
    const Cost cost = timed([&] {
        polvenka::ui::showSchedule(owner, quote);
        settle();
    });
    closeWindows(owner);
    return cost;
}

void row(const char* what, Cost c, Cost base, const char* target) {
    std::printf("%-36s %8.2f %8.2f %8.1f %8.1f %8s\n", what, c.wall, c.cpu, c.wall / base.wall,
                c.cpu / base.cpu, target);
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

    const Quote typical = quoteOf("35"), longest = quoteOf("99");
    // The library first, on its own: the opener then finds it loaded.
    QLibrary library(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                     QLatin1String(polvenka::ui::kScheduleLibraryFromProgram) +
                     QStringLiteral("/libpolvenka_schedule_window"));
    const Cost load = timed([&library] {
        if (!library.load()) qFatal("%s", qPrintable(library.errorString()));
    });
    const Cost first = openSchedule(&owner, typical);
    std::vector<Cost> empty, years35, years99;
    for (int round = 0; round < 15; ++round) {
        empty.push_back(openEmpty(&owner));
        years35.push_back(openSchedule(&owner, typical));
        years99.push_back(openSchedule(&owner, longest));
    }
    const Cost base = median(empty);
    std::printf("%-36s %8s %8s %8s %8s %8s\n", "schedule window (median of 15)", "wall ms",
                "cpu ms", "ratio", "cpu rat.", "target");
    row("empty window of the same kind", base, base, "");
    row("loading the library, once", load, base, "");
    row("first open, 35 years", first, base, "50 ms");
    row("again, 35 years (490 rows)", median(years35), base, "50 ms");
    row("again, 99 years (1,386 rows)", median(years99), base, "50 ms");

    // An edit in the 繰上げ返済 list: the schedule drawn up again with the comparisons, the table,
    // chart and totals updated, and the window painted, against painting it unchanged.
    polvenka::ui::showSchedule(&owner, longest);
    settle();
    QWidget* window = owner.findChild<QWidget*>(QStringLiteral("ScheduleWindow1"));
    QAbstractItemModel* list =
        window->findChild<QAbstractItemView*>(QStringLiteral("prepayments"))->model();
    window->findChild<QPushButton*>(QStringLiteral("addPrepayment"))->click();
    settle();
    std::vector<Cost> paints, edits;
    for (int round = 0; round < 15; ++round) {
        paints.push_back(timed([window] { window->repaint(); }));
        edits.push_back(timed([&] {
            list->setData(list->index(0, 2), QString::number(1'000'000 + 10'000 * round),
                          Qt::EditRole);
            window->repaint();
        }));
    }
    const Cost paint = median(paints);
    row("painting it again, 99 years", paint, paint, "");
    row("an edit in the prepayment list", median(edits), paint, "16 ms");
    closeWindows(&owner);

    // Opening a plan with 100 events (50 prepayments, 50 rate changes) in the main window and
    // showing its schedule, against showing the same loan's schedule without events.
    polvenka::plan::Plan plan;
    plan.amount = 30'000'000;
    plan.bonusAmount = 10'000'000;
    plan.years = 35;
    plan.rate = "2.5";
    plan.schedule.start = {2027, 4};
    for (int i = 0; i < 50; ++i) {
        plan.prepayments.push_back(
            {4 + 8 * i, 100'000, polvenka::schedule::PrepaymentKind::LowerPayment, 0, {}, {}});
        plan.rateChanges.push_back({8 + 8 * i, i % 2 ? "1.5" : "2"});
    }
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("100 events.polvenka"));
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly)) qFatal("cannot write the plan");
        out.write(QByteArray::fromStdString(polvenka::plan::writePlan(plan)));
    }
    std::vector<Cost> plans, plain;
    for (int round = 0; round < 15; ++round) {
        polvenka::ui::MainWindow main([] {});
        main.show();
        settle();
        plans.push_back(timed([&main, &file] {
            if (!main.openPlan(file)) qFatal("the plan was refused");
            main.findChild<QAction*>(QStringLiteral("Schedule"))->trigger();
            settle();
        }));
        closeWindows(&main);
        main.setWindowModified(false);
        plain.push_back(openSchedule(&owner, typical));
    }
    const Cost opened = median(plain);
    std::printf("\n%-36s %8s %8s %8s %8s\n", "a plan with 100 events (median of 15)", "wall ms",
                "cpu ms", "ratio", "cpu rat.");
    row("schedule window, 35 years, no events", opened, opened, "");
    row("opening the plan and its schedule", median(plans), opened, "1.0");
    return 0;
}
