// Speed of the main window's calculation with the full redraw of the diagram
// at the design size (747 x 603 pixels): every slider, marker and curve drag
// step runs it, so it should stay within about a millisecond. The drag step
// as the user feels it is in DragStepBench.cpp.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchmarkWindow.h"
#include "gui/diagram/DiagramView.h"
#include "gui/mainwindow/MainWindow.h"

namespace {

void BM_RecalculateOnScreen(benchmark::State& state) {
    zelkor::MainWindow& window = BenchmarkWindow();
    for (auto _ : state) {
        window.Recalculate();
        benchmark::DoNotOptimize(window.Diagram()->Image().constBits());
    }
    state.counters["width"] = window.Diagram()->width();
    state.counters["height"] = window.Diagram()->height();
}
BENCHMARK(BM_RecalculateOnScreen)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
