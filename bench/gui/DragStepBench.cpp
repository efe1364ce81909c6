// One step of a slider drag as the user feels it: a pointer move over the
// pressed reflux knob that writes the R box (whose change handling re-places
// the seven knobs), recalculates and redraws the whole diagram at the design
// size, and re-places the knobs again for the new Rmin.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>

#include "BenchmarkWindow.h"
#include "gui/diagram/DiagramView.h"
#include "gui/mainwindow/MainWindow.h"

namespace {

void SendMouse(QWidget* control, QEvent::Type type, QPoint screen) {
    QCursor::setPos(screen);
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, control->mapFromGlobal(QPointF(screen)), QPointF(screen), changed, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(control, &event);
}

void BM_KnobDragStep(benchmark::State& state) {
    zelkor::MainWindow* window = &BenchmarkWindow();
    QLabel* knob = window->Knob(zelkor::Slider::Reflux);
    const QPoint start = knob->mapToGlobal(knob->rect().center());
    SendMouse(knob, QEvent::MouseButtonPress, start);
    // Two pointer columns whose reflux ratios differ, so every step writes.
    const QPoint columns[] = {start + QPoint(20, 0), start + QPoint(45, 0)};
    int step = 0;
    for (auto _ : state) {
        SendMouse(knob, QEvent::MouseMove, columns[step++ % 2]);
        benchmark::DoNotOptimize(window->Diagram()->Image().constBits());
    }
    SendMouse(knob, QEvent::MouseButtonRelease, start);
    state.counters["width"] = window->Diagram()->width();
    state.counters["height"] = window->Diagram()->height();
}
BENCHMARK(BM_KnobDragStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
