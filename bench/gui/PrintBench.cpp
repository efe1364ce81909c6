// Speed of a print job: both pages of the start-up problem, the report and
// the diagram, written to a PDF file at printer resolution. Reported as the
// median of several repetitions, since file writes vary from run to run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "core/Calculation.h"
#include "gui/platform/Interaction.h"
#include "gui/printing/PrintJob.h"

namespace {

void BM_PrintStartupPagesToPdf(benchmark::State& state) {
    const zelkor::CalculationInputs inputs{"2", "0.5", "0.46", "0.85", "0.17", "3", "1"};
    zelkor::CalculationOutcome outcome;
    zelkor::Calculate(inputs, zelkor::CalculationSettings{}, outcome);
    if (outcome.progress != zelkor::CalculationProgress::Completed) {
        state.SkipWithError(outcome.message.c_str());
        return;
    }

    zelkor::DiagramTexts texts;
    texts.xAxisTitle = QStringLiteral("x (Benzene)");
    texts.yAxisTitle = QStringLiteral("y (Benzene)");
    zelkor::PrintedPages pages;
    pages.report.moreVolatileName = "Benzene";
    pages.report.lessVolatileName = "Toluene";
    pages.report.boxes = inputs;
    pages.report.results = outcome.texts;
    pages.report.platesAtUnitEfficiency = outcome.platesAtFullEfficiency;
    pages.plateTable = outcome.tables.plateTableText;
    pages.drawDiagram = [&](QPainter& painter, const zelkor::DiagramTarget& target) {
        zelkor::DrawDiagram(painter, target, outcome, texts);
    };

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pages.pdf"));
    zelkor::QtInteraction interaction;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
        if (zelkor::PrintCopies(interaction, printer, 1, true, false, pages) !=
            zelkor::PrintResult::Printed) {
            state.SkipWithError("the PDF file could not be written");
            return;
        }
    }
}
BENCHMARK(BM_PrintStartupPagesToPdf)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);  // mean, median and spread of the repetitions

}  // namespace
