// The comparison: four plans of 99 years with 100 events each (50 返済額軽減型 prepayments and 50
// rate rows), evaluated and compared, with their lines and CSV file (Google Benchmark); then,
// in the same run, opening the comparison window with the main window's plan against opening
// the schedule window of the same loan, on the offscreen platform, wall and CPU time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <vector>

#include "bench/timed.h"
#include "compare/comparison.h"
#include "pages/loan_page.h"
#include "plan/plan_figures.h"
#include "ui/compare/compare_opener.h"
#include "ui/main_window/schedule_opener.h"
#include "ui/shared/application.h"

namespace {

using polvenka::bench::Cost;
using polvenka::bench::median;
using polvenka::bench::timed;
namespace plan = polvenka::plan;
namespace compare = polvenka::compare;

plan::Plan longPlan(int variant) {
    plan::Plan p;
    p.amount = 30'000'000;
    p.bonusAmount = 10'000'000;
    p.years = 99;
    p.rate = variant % 2 ? "1.5" : "2.5";
    p.schedule.start = {2027, 4};
    for (int i = 0; i < 50; ++i) {
        p.prepayments.push_back({6 + 23 * i,
                                 100'000 + 10'000 * variant,
                                 polvenka::schedule::PrepaymentKind::LowerPayment,
                                 0,
                                 {},
                                 {}});
        p.rateChanges.push_back({13 + 23 * i, i % 2 ? "1.5" : "2"});
    }
    return p;
}

plan::Evaluation evaluateAlone(const plan::Plan& p) { return plan::evaluate(p, {}); }

// Added one at a time (argument 0) or side by side on the machine's cores (1), as the command
// line adds its files; wall time, which the cores share.
void FourPlans99Years100Events(benchmark::State& state) {
    std::vector<plan::Plan> plans;
    for (int i = 0; i < 4; ++i) plans.push_back(longPlan(i));
    for (auto _ : state) {
        compare::Comparison c(evaluateAlone);
        if (state.range(0) == 0) {
            for (const plan::Plan& p : plans)
                if (c.add(p, "plan")) state.SkipWithError("a plan was refused");
        } else {
            std::vector<compare::Comparison::Named> named;
            for (const plan::Plan& p : plans) named.push_back({p, "plan"});
            for (const auto& problem : c.addAll(std::move(named)))
                if (problem) state.SkipWithError("a plan was refused");
        }
        std::string csv = compare::csvFile(c.lines());
        benchmark::DoNotOptimize(csv);
    }
}
BENCHMARK(FourPlans99Years100Events)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// One plan alone, for what the evaluation of a plan costs against the comparison's own work.
void OnePlanEvaluated(benchmark::State& state) {
    const plan::Plan p = longPlan(0);
    for (auto _ : state) {
        plan::Evaluation e = evaluateAlone(p);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(OnePlanEvaluated)->Unit(benchmark::kMillisecond);

// One column's what-if edit: that column evaluated again and the differences.
void EditOneOfFour(benchmark::State& state) {
    compare::Comparison c(evaluateAlone);
    for (int i = 0; i < 4; ++i) c.add(longPlan(i), "plan");
    plan::Plan edited = c.column(2).plan;
    int round = 0;
    for (auto _ : state) {
        edited.rate = ++round % 2 ? "1.25" : "1.5";
        if (c.replace(2, edited)) state.SkipWithError("the edit was refused");
        std::vector<compare::Line> lines = c.lines();
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(EditOneOfFour)->Unit(benchmark::kMillisecond);

void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void closeWindows(QWidget* owner) {
    for (QWidget* child : owner->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isWindow()) delete child;
    settle();
}

void row(const char* what, Cost c, Cost base, const char* target) {
    std::printf("%-40s %8.2f %8.2f %8.2f %8.2f %8s\n", what, c.wall, c.cpu, c.wall / base.wall,
                c.cpu / base.cpu, target);
}

}  // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    polvenka::ui::setUpApplication();
    QWidget owner;
    owner.resize(488, 334);
    owner.show();
    settle();

    // The main window's plan: 30,000,000 over 35 years at 2.5 %, as the schedule's quote.
    plan::Plan current;
    current.amount = 30'000'000;
    current.years = 35;
    current.rate = "2.5";
    current.schedule.start = {2027, 4};
    const polvenka::Quote quote = *plan::calculate(current).quote;
    const auto openSchedule = [&] {
        const Cost cost = timed([&] {
            if (!polvenka::ui::showSchedule(&owner, quote)) qFatal("no schedule window");
            settle();
        });
        closeWindows(&owner);
        return cost;
    };
    const auto openComparison = [&] {
        const Cost cost = timed([&] {
            if (!polvenka::ui::showComparison(&owner, current, {})) qFatal("no comparison window");
            settle();
        });
        closeWindows(&owner);
        return cost;
    };
    // Each library loaded, and each kind of window opened once, before the rounds.
    const Cost firstSchedule = openSchedule();
    const Cost firstComparison = openComparison();
    std::vector<Cost> schedules, comparisons;
    for (int round = 0; round < 15; ++round) {
        schedules.push_back(openSchedule());
        comparisons.push_back(openComparison());
    }
    const Cost base = median(schedules);
    std::printf("\n%-40s %8s %8s %8s %8s %8s\n", "opening the window (median of 15)", "wall ms",
                "cpu ms", "ratio", "cpu rat.", "target");
    row("schedule window, 35 years", base, base, "");
    row("comparison window, that plan", median(comparisons), base, "1.5");
    row("first schedule window (library loaded)", firstSchedule, base, "");
    row("first comparison window (library loaded)", firstComparison, base, "");
    return 0;
}
