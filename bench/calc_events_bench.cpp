// The command line's event options read into the schedule's events: every row once, so that the
// time per row stays the same from 1,000 rows to 30,000. The baseline in the same run is the
// option reader alone over the same arguments; the figures printed last are the ratios.
#include <benchmark/benchmark.h>

#include <QStringList>
#include <cstdio>
#include <map>
#include <string>

#include "app/calc_events.h"
#include "app/command_words.h"

using namespace polvenka::app;

namespace {

QStringList prepayArguments(int rows) {
    QStringList arguments;
    for (int i = 0; i < rows; ++i)
        arguments << QStringLiteral("--prepay") << QStringLiteral("%1:1,000:reduce").arg(i + 1);
    return arguments;
}

std::vector<OptionRule> eventRules() {
    return {std::begin(kEventOptions), std::end(kEventOptions)};
}

void ReadOptions(benchmark::State& state) {
    const QStringList arguments = prepayArguments(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Options options = readOptions(arguments, eventRules(), Language::English);
        benchmark::DoNotOptimize(options);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ReadCalcEvents(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const Options options = readOptions(prepayArguments(rows), eventRules(), Language::English);
    for (auto _ : state) {
        CalcEvents events = readCalcEvents(options, rows, Language::English);
        if (!events.events) state.SkipWithError("the rows were refused");
        benchmark::DoNotOptimize(events);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(ReadOptions)->Arg(1'000)->Arg(30'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadCalcEvents)->Arg(1'000)->Arg(30'000)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration, by name, for the ratios.
class Recorder : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> seconds;  // processor time: the machine may be shared
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                seconds[run.benchmark_name()] =
                    run.cpu_accumulated_time / static_cast<double>(run.iterations);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    const auto at = [&](const char* name) {
        const auto found = recorder.seconds.find(name);
        return found == recorder.seconds.end() ? 0.0 : found->second;
    };
    const double small = at("ReadCalcEvents/1000"), large = at("ReadCalcEvents/30000");
    const double baseline = at("ReadOptions/30000");
    if (small > 0 && large > 0)
        std::printf(
            "30,000 --prepay rows read in %.1f ms; time per row at 30,000 / at 1,000: "
            "%.2f (1 in linear time, 30 in quadratic)\n",
            large * 1e3, (large / 30'000) / (small / 1'000));
    if (baseline > 0 && large > 0)
        std::printf("reading the rows / reading the options alone, 30,000 rows: %.2f\n",
                    large / baseline);
    benchmark::Shutdown();
    return 0;
}
