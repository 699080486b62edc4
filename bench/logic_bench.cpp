// The plain layers: conversions, annuity functions, one execution of each page, and reading
// plan files.
// The annuity functions are timed on a common case and on the longest term at the lowest rate,
// where the powers are largest.
#include <benchmark/benchmark.h>

#include "core/annuity.h"
#include "core/number_format.h"
#include "costs/costs.h"
#include "pages/loan_page.h"
#include "pages/repayment_page.h"
#include "plan/plan.h"
#include "plan/plan_file.h"
#include "schedule/repayment_schedule.h"

using namespace polvenka;

static void ParseAndFormat(benchmark::State& state) {
    for (auto _ : state) {
        auto shown = formatNumber(std::string_view("1,234,5678"), NumberPattern::Amount);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(ParseAndFormat);

// rate per period, periods, amount; type 1 (instalments at the start of each period), which the
// pages never pass, takes the exact rational route that settles the rare undecided enclosure.
static void Pmt(benchmark::State& state, double rate, double nper, double pv, double type) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(rate);
        benchmark::DoNotOptimize(PMT(rate, nper, pv, 0, type));
    }
}
BENCHMARK_CAPTURE(Pmt, 35y_2_5pct, 0.025 / 12, 420, 30'000'000, 0);
BENCHMARK_CAPTURE(Pmt, 99y_0_01pct, 0.0001 / 12, 1188, 99'999'999'999, 0);
BENCHMARK_CAPTURE(Pmt, exact_route_35y_2_5pct, 0.025 / 12, 420, 30'000'000, 1);
BENCHMARK_CAPTURE(Pmt, exact_route_99y_0_01pct, 0.0001 / 12, 1188, 99'999'999'999, 1);

static void Pv(benchmark::State& state, double rate, double nper, double pmt) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(rate);
        benchmark::DoNotOptimize(PV(rate, nper, pmt, 0, 0));
    }
}
BENCHMARK_CAPTURE(Pv, 35y_2_5pct, 0.025 / 2, 70, 500'000);
BENCHMARK_CAPTURE(Pv, 99y_0_01pct, 0.0001 / 12, 1188, 833'333'333);

static void LoanExecute(benchmark::State& state, const char* money, const char* bonus,
                        const char* years, const char* rate) {
    const LoanPage page([] {});
    for (auto _ : state) {
        LoanFields f{money, bonus, years, rate, "", "", ""};
        page.execute(f);
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK_CAPTURE(LoanExecute, 35y_2_5pct, "30,000,000", "10,000,000", "35", "2.5");
BENCHMARK_CAPTURE(LoanExecute, 99y_0_01pct, "99,999,999,999", "50,000,000,000", "99", "0.01");

static void RepaymentExecute(benchmark::State& state, const char* monthly, const char* bonus,
                             const char* years, const char* rate) {
    const RepaymentPage page([] {});
    for (auto _ : state) {
        RepaymentFields f{monthly, bonus, years, rate, "", "", ""};
        page.execute(f);
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK_CAPTURE(RepaymentExecute, 35y_2_5pct, "100,000", "500,000", "35", "2.5");
BENCHMARK_CAPTURE(RepaymentExecute, 99y_0_01pct, "833,333,333", "500,000", "99", "0.01");

// The longest schedule: 99 years, 1,188 monthly and 198 bonus instalments.
static void Schedule99Years(benchmark::State& state) {
    const LoanFields f{"30,000,000", "10,000,000", "99", "2.5", "", "", ""};
    const schedule::Plan plan = schedule::planOf(*LoanPage::calculate(f).quote);
    for (auto _ : state) {
        auto s = schedule::build(plan, {{2027, 1}, {6, 12}});
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(Schedule99Years)->Unit(benchmark::kMicrosecond);

// The same with 100 prepayments of both kinds, half of them 期間短縮 (each walks the schedule
// ahead to find what it removes), and with a rate change every six months under the 5-year and
// 125 % rules.
static void Schedule99YearsWithEvents(benchmark::State& state, bool prepayments) {
    const LoanFields f{"400,000,000", "", "99", "2.5", "", "", ""};
    const schedule::Plan plan = schedule::planOf(*LoanPage::calculate(f).quote);
    schedule::Events events;
    if (prepayments) {
        for (int k = 0; k < 100; ++k)
            events.prepayments.push_back({6 + 6 * k, Money::fromRaw(800'000 * Money::kScale),
                                          k % 2 ? schedule::PrepaymentKind::LowerPayment
                                                : schedule::PrepaymentKind::ShortenTerm,
                                          Money()});
    } else {
        for (int from = 7; from <= 99 * 12; from += 6)
            events.rateChanges.push_back(
                {from, *Rate::fromUnits(from % 12 == 7 ? 25'000'000 : 30'000'000)});
    }
    for (auto _ : state) {
        auto s = schedule::simulate(plan, {{2027, 1}, {6, 12}}, events);
        if (!s.schedule) state.SkipWithError("refused");
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK_CAPTURE(Schedule99YearsWithEvents, 100_prepayments, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Schedule99YearsWithEvents, rate_change_every_6_months, false)
    ->Unit(benchmark::kMicrosecond);

// 実質年率 of a schedule: about twenty exact evaluations of every payment's worth, on the common
// case and on the longest term with a bonus part, where the integers are largest.
static void EffectiveRate(benchmark::State& state, const char* money, const char* bonus,
                          const char* years, const char* rate) {
    LoanFields f{money, bonus, years, rate, "", "", ""};
    const schedule::Plan plan = schedule::planOf(*LoanPage::calculate(f).quote);
    const schedule::Schedule s = *schedule::build(plan, {{2027, 1}, {6, 12}});
    const Money paidAtStart = Money::fromRaw(810'000 * Money::kScale);
    for (auto _ : state) benchmark::DoNotOptimize(costs::effectiveRate(s, paidAtStart));
}
BENCHMARK_CAPTURE(EffectiveRate, 35y_2_5pct, "30,000,000", "10,000,000", "35", "2.5")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EffectiveRate, 99y_0_01pct, "99,999,999,999", "50,000,000,000", "99", "0.01")
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// Reading plan files: the largest a plan may be, accepted (a memo filling it) or refused after
// reading it all (a megabyte of keys), and a file one byte over, refused unread; and a plan with
// 100 events, checked by drawing up its schedule.
namespace {

polvenka::plan::Plan benchPlan(int events) {
    polvenka::plan::Plan p;
    p.amount = 30'000'000;
    p.bonusAmount = 10'000'000;
    p.years = 35;
    p.rate = "0.375";
    p.schedule.start = {2027, 4};
    for (int i = 0; i < events / 2; ++i) {
        p.prepayments.push_back(
            {4 + 8 * i, 100'000, polvenka::schedule::PrepaymentKind::LowerPayment, 0, {}, {}});
        p.rateChanges.push_back({8 + 8 * i, i % 2 ? "1.5" : "2"});
    }
    return p;
}

std::string oneMebibyteMemo() {
    polvenka::plan::Plan p = benchPlan(0);
    const std::size_t frame = polvenka::plan::writePlan(p).size();
    p.memo = std::string(polvenka::plan::kLargestFile - frame, 'x');
    return polvenka::plan::writePlan(p);
}

// The worst a megabyte can do: an object of many keys, read whole before the first unknown one is
// refused.
std::string oneMebibyteOfKeys() {
    std::string text = "{";
    for (int i = 0; text.size() < polvenka::plan::kLargestFile - 32; ++i)
        text += "\"k" + std::to_string(i) + "\":0,";
    return text + "\"end\":0}";
}

void ReadPlanFile(benchmark::State& state, std::string bytes, bool accepted) {
    if (polvenka::plan::readPlan(bytes).plan.has_value() != accepted)
        state.SkipWithError("not read as expected");
    for (auto _ : state) benchmark::DoNotOptimize(polvenka::plan::readPlan(bytes));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK_CAPTURE(ReadPlanFile, 1MiB_memo_accepted, oneMebibyteMemo(), true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadPlanFile, 1MiB_of_keys_refused, oneMebibyteOfKeys(), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadPlanFile, over_1MiB_refused_unread,
                  std::string(polvenka::plan::kLargestFile + 1, ' '), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadPlanFile, 100_events, polvenka::plan::writePlan(benchPlan(100)), true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
