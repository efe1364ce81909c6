// Speed of the diagram renderer: a whole redraw of a completed construction,
// as every drag step performs it, on the screen picture and the report picture.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "core/Calculation.h"
#include "gui/diagram/DiagramRenderer.h"
#include "gui/diagram/ScreenDrawingExtent.h"

namespace {

zelkor::CalculationOutcome StartupOutcome(const char* reflux = "3") {
    const zelkor::CalculationInputs inputs{"2", "0.5", "0.46", "0.85", "0.17", reflux, "1"};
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
    // Kept between the redraws, as the window that owns them keeps them.
    zelkor::DiagramCaches caches;
    for (auto _ : state) {
        QPainter painter(&image);
        zelkor::DrawDiagram(painter, target, outcome, texts, caches);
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

// What a drag step adds before it repaints: measuring where the new drawing
// differs from the one on the screen (reflux 3 against 2.9, and close to the
// minimum reflux, where the staircase has many more steps).
void ChangedRegion(benchmark::State& state, const char* before, const char* after) {
    const zelkor::CalculationOutcome first = StartupOutcome(before);
    const zelkor::CalculationOutcome second = StartupOutcome(after);
    const zelkor::DiagramTexts texts = Texts();
    zelkor::DiagramTarget target;
    target.outerWidth = 747;
    target.outerHeight = 603;
    const QImage device(745, 601, QImage::Format_RGB32);
    if (first.progress != zelkor::CalculationProgress::Completed ||
        second.progress != zelkor::CalculationProgress::Completed) {
        state.SkipWithError("the calculation failed");
        return;
    }
    state.counters["points"] = second.lastPointIndex;
    zelkor::PictureTextCache textCache;
    const zelkor::ScreenDrawingExtent shown(target, first, texts, device, textCache);
    for (auto _ : state) {
        const zelkor::ScreenDrawingExtent next(target, second, texts, device, textCache);
        const std::optional<QRegion> changed = next.ChangedSince(shown);
        benchmark::DoNotOptimize(changed);
    }
}

void BM_ScreenChangedRegion(benchmark::State& state) { ChangedRegion(state, "3", "2.9"); }
BENCHMARK(BM_ScreenChangedRegion)->Unit(benchmark::kMicrosecond);

void BM_ScreenChangedRegionNearMinimum(benchmark::State& state) {
    ChangedRegion(state, "1.8", "1.79");
}
BENCHMARK(BM_ScreenChangedRegionNearMinimum)->Unit(benchmark::kMicrosecond);
