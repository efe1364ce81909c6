// Speed of the Qt-free calculation: a whole run with every result text and
// report table, as one drag step or Enter performs it.
#include <benchmark/benchmark.h>

#include "core/Calculation.h"
#include "core/NumberText.h"
#include "core/VleModel.h"

namespace {

// The start-up problem as box texts, shared by the runs that start from it.
zelkor::CalculationInputs StartupInputs() { return {"2", "0.5", "0.46", "0.85", "0.17", "3", "1"}; }

// Lookup tables built from the start-up VLE table with lastRow set to 20, in the form table mode
// reads them.
zelkor::LookupTables StartupLookup() {
    zelkor::VleTable table = zelkor::VleTable::StartupTable();
    table.lastRow = 20;
    zelkor::LookupTables lookup;
    zelkor::BuildLookupTables(table, lookup);
    return lookup;
}

// One outcome object is reused across iterations. Whether the run completed is checked only after
// timing, so the check costs nothing per step, and a failed run marks the benchmark with its own
// message.
void RunCalculation(benchmark::State& state, const zelkor::CalculationInputs& inputs,
                    const zelkor::CalculationSettings& settings) {
    zelkor::CalculationOutcome outcome;
    for (auto _ : state) {
        zelkor::Calculate(inputs, settings, outcome);
        benchmark::DoNotOptimize(outcome.texts.plateCount.data());
    }
    if (outcome.progress != zelkor::CalculationProgress::Completed)
        state.SkipWithError(outcome.message.c_str());
}

void BM_StartupRelativeVolatility(benchmark::State& state) {
    RunCalculation(state, StartupInputs(), zelkor::CalculationSettings{});
}
BENCHMARK(BM_StartupRelativeVolatility);

void BM_StartupTableMode(benchmark::State& state) {
    // Static so the tables are built once and outlive settings.lookup, which only points at them.
    static const zelkor::LookupTables lookup = StartupLookup();
    zelkor::CalculationSettings settings;
    settings.tableMode = true;
    settings.lookup = &lookup;
    RunCalculation(state, StartupInputs(), settings);
}
BENCHMARK(BM_StartupTableMode);

// Reflux just above the minimum with a moderate volatility: about 230
// stages, the long staircase of a drag towards Rmin.
void BM_NearMinimumReflux(benchmark::State& state) {
    // The reflux text here serves only the first run, whose job is to learn Rmin.
    zelkor::CalculationInputs inputs = {"1.5", "1", "0.5", "0.9", "0.1", "100", "1"};
    zelkor::CalculationOutcome probe;
    zelkor::Calculate(inputs, zelkor::CalculationSettings{}, probe);
    // Sets the reflux a relative 1e-12 above Rmin. For example, an Rmin of 1.2 gives
    // 1.2000000000012 before it is written as text.
    inputs.reflux = zelkor::PlainNumberText(probe.Rmin * (1 + 1e-12));
    zelkor::Calculate(inputs, zelkor::CalculationSettings{}, probe);
    state.counters["points"] = probe.lastPointIndex;
    RunCalculation(state, inputs, zelkor::CalculationSettings{});
}
BENCHMARK(BM_NearMinimumReflux);

// Times the table build alone, on the same table, rebuilding into the same lookup object each
// iteration.
void BM_LookupTableBuild(benchmark::State& state) {
    zelkor::VleTable table = zelkor::VleTable::StartupTable();
    table.lastRow = 20;
    zelkor::LookupTables lookup;
    for (auto _ : state) {
        zelkor::BuildLookupTables(table, lookup);
        benchmark::DoNotOptimize(lookup.yAtX.data());
    }
}
BENCHMARK(BM_LookupTableBuild);

}  // namespace
