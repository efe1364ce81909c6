// One step of a slider drag: a pointer move over the pressed reflux knob that
// writes the R box (whose change handling re-places the seven knobs),
// recalculates and redraws the whole diagram at the design size, and
// re-places the knobs again for the new Rmin. The first benchmark runs on a
// window that is never shown; the second on a shown window and takes in the
// repaint of what the move changed, as the user sees it (the paint events
// processed, painted into the offscreen platform's backing store).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <memory>

#include "BenchmarkWindow.h"
#include "gui/diagram/DiagramView.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/platform/Interaction.h"
#include "gui/state/ProgramState.h"
#include "gui/widgets/TextBox.h"
#include "support/FakeSettingsStore.h"
#include "support/PointerEvents.h"

namespace {

using zelkor::testing::SendMouseAt;

// Delivers the pending events, the paint events among them.
void ProcessPaints() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A main window of its own, shown and painted once.
zelkor::MainWindow& ShownWindow() {
    static zelkor::MainWindow* window = [] {
        static zelkor::QtInteraction interaction;
        static zelkor::testing::FakeSettingsStore settings;
        static zelkor::ProgramState state(interaction, settings);
        state.language = zelkor::Language::English;
        // A steady caret in the focused box: no blink repaints in between.
        QApplication::setCursorFlashTime(0);
        auto* shown = new zelkor::MainWindow(state);
        shown->show();
        for (int i = 0; i < 10; ++i) ProcessPaints();
        return shown;
    }();
    return *window;
}

void DragSteps(benchmark::State& state, zelkor::MainWindow* window, bool paint) {
    // Every run starts from R = 3, so the runs do not walk the knob to the
    // end of its track, where the moves would no longer change R.
    window->Box(zelkor::InputBox::Reflux)->setText(QStringLiteral("3"));
    window->Recalculate();
    if (paint) ProcessPaints();
    QLabel* knob = window->Knob(zelkor::Slider::Reflux);
    const QPoint start = knob->mapToGlobal(knob->rect().center());
    SendMouseAt(knob, QEvent::MouseButtonPress, start);
    // Two pointer columns whose reflux ratios differ, so every step writes.
    const QPoint columns[] = {start + QPoint(20, 0), start + QPoint(45, 0)};
    int step = 0;
    for (auto _ : state) {
        SendMouseAt(knob, QEvent::MouseMove, columns[step++ % 2]);
        if (paint) ProcessPaints();
        // The shown window reads what it painted; the hidden one, the image.
        if (!paint) benchmark::DoNotOptimize(window->Diagram()->Image().constBits());
    }
    SendMouseAt(knob, QEvent::MouseButtonRelease, start);
    if (paint) ProcessPaints();
    state.counters["width"] = window->Diagram()->width();
    state.counters["height"] = window->Diagram()->height();
}

void BM_KnobDragStep(benchmark::State& state) { DragSteps(state, &BenchmarkWindow(), false); }
BENCHMARK(BM_KnobDragStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_KnobDragStepShown(benchmark::State& state) { DragSteps(state, &ShownWindow(), true); }
BENCHMARK(BM_KnobDragStepShown)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
