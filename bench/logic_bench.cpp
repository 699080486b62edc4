// The plain layers: conversions, annuity functions and one execution of each page.
#include <benchmark/benchmark.h>

#include "core/annuity.h"
#include "core/number_format.h"
#include "pages/loan_page.h"
#include "pages/repayment_page.h"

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

BENCHMARK_MAIN();
