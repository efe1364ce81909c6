// Speed of the main window's calculation with the full redraw of the diagram
// at the design size (747 x 603 pixels): every slider, marker and curve drag
// step runs it, so it should stay within about a millisecond.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMap>

#include "gui/diagram/DiagramView.h"
#include "BenchmarkWindow.h"
#include "gui/widgets/TextBox.h"
#include "gui/platform/Interaction.h"
#include "gui/mainwindow/FormMain.h"
#include "gui/state/ProgramState.h"

namespace {

zelkor::FormMain& Window() { return BenchmarkWindow(); }

void BM_CalcularOnPicture1(benchmark::State& state) {
    zelkor::FormMain& form = Window();
    for (auto _ : state) {
        form.Recalculate(zelkor::DiagramPicture::Picture1);
        benchmark::DoNotOptimize(form.Picture1()->BackingImage().constBits());
    }
    state.counters["width"] = form.Picture1()->width();
    state.counters["height"] = form.Picture1()->height();
}
BENCHMARK(BM_CalcularOnPicture1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One step of a reflux-slider drag: the box write (with its knob
// re-placement) and the calculation.
void BM_RefluxDragStep(benchmark::State& state) {
    zelkor::FormMain& form = Window();
    const QString values[] = {QStringLiteral("3"), QStringLiteral("3.5")};
    int step = 0;
    for (auto _ : state) {
        form.Text(6)->setText(values[step++ % 2]);
        form.Recalculate(zelkor::DiagramPicture::Picture1);
    }
    form.Text(6)->setText(QStringLiteral("3"));
}
BENCHMARK(BM_RefluxDragStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    // Widgets need an application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
