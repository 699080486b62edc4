// The plain layers: conversions, annuity functions and one execution of each page.
#include <benchmark/benchmark.h>

#include "core/annuity.h"
#include "core/number_format.h"
#include "pages/loan_page.h"
#include "pages/repayment_page.h"
#include "schedule/repayment_schedule.h"

using namespace polvenka;

static void ParseAndFormat(benchmark::State& state) {
    for (auto _ : state) {
        auto shown = formatNumber(std::string_view("1,234,5678"), NumberPattern::Amount);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(ParseAndFormat);

static void Pmt(benchmark::State& state) {
    double rate = 0.025 / 12;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rate);
        benchmark::DoNotOptimize(PMT(rate, 420, 30'000'000, 0, 0));
    }
}
BENCHMARK(Pmt);

static void Pv(benchmark::State& state) {
    double rate = 0.025 / 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rate);
        benchmark::DoNotOptimize(PV(rate, 70, 500'000, 0, 0));
    }
}
BENCHMARK(Pv);

static void LoanExecute(benchmark::State& state) {
    const LoanPage page([] {});
    for (auto _ : state) {
        LoanFields f{"30,000,000", "10,000,000", "35", "2.5", "", "", ""};
        page.execute(f);
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(LoanExecute);

static void RepaymentExecute(benchmark::State& state) {
    const RepaymentPage page([] {});
    for (auto _ : state) {
        RepaymentFields f{"100,000", "500,000", "35", "2.5", "", "", ""};
        page.execute(f);
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(RepaymentExecute);

// The longest schedule: 99 years, 1,188 monthly and 198 bonus instalments.
static void Schedule99Years(benchmark::State& state) {
    LoanFields f{"30,000,000", "10,000,000", "99", "2.5", "", "", ""};
    LoanPage([] {}).execute(f);
    const schedule::Plan plan = *schedule::planFor(f);
    for (auto _ : state) {
        auto s = schedule::build(plan, {{2027, 1}, {6, 12}});
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(Schedule99Years)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
