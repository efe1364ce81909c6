// Speed of the diagram renderer: a whole redraw of a completed construction,
// as every drag step performs it, on the screen picture and the report picture.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "core/Calculation.h"
#include "gui/diagram/DiagramRenderer.h"

namespace {

zelkor::CalculationOutcome StartupOutcome() {
    const zelkor::CalculationInputs inputs{"2", "0.5", "0.46", "0.85", "0.17", "3", "1"};
    zelkor::CalculationOutcome outcome;
    zelkor::Calculate(inputs, zelkor::CalculationSettings{}, outcome);
    return outcome;
}

zelkor::DiagramTexts Texts() {
    zelkor::DiagramTexts texts;
    texts.decimalSymbol = QStringLiteral(",");
    texts.xAxisTitle = QStringLiteral("x (Benzene)");
    texts.yAxisTitle = QStringLiteral("y (Benzene)");
    return texts;
}

void Redraw(benchmark::State& state, zelkor::DrawingTarget kind, int width, int height) {
    const zelkor::CalculationOutcome outcome = StartupOutcome();
    if (outcome.progress != zelkor::CalculationProgress::Completed) {
        state.SkipWithError(outcome.message.c_str());
        return;
    }
    const zelkor::DiagramTexts texts = Texts();
    zelkor::DiagramTarget target;
    target.kind = kind;
    target.outerWidth = width;
    target.outerHeight = height;
    // The images the program draws on: the screen's drawing surface lies
    // inside a one-pixel border, the report picture has none.
    const int border = kind == zelkor::DrawingTarget::Screen ? 2 : 0;
    QImage image(width - border, height - border, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        zelkor::DrawDiagram(painter, target, outcome, texts);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_ScreenRedraw747x603(benchmark::State& state) {
    Redraw(state, zelkor::DrawingTarget::Screen, 747, 603);
}
BENCHMARK(BM_ScreenRedraw747x603)->Unit(benchmark::kMicrosecond);

void BM_ReportPicture700x700(benchmark::State& state) {
    Redraw(state, zelkor::DrawingTarget::ReportPicture, 700, 700);
}
BENCHMARK(BM_ReportPicture700x700)->Unit(benchmark::kMicrosecond);

}  // namespace
