// Speed of File > Print as the user starts it from the main window: the
// dialog answered with Print (one copy), both pages of the start-up problem
// gathered from the window and written to a PDF file, page 2 drawn by the
// window's own calculation. Reported as the median of several repetitions,
// since file writes vary from run to run.
#include <benchmark/benchmark.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <memory>

#include "BenchmarkWindow.h"
#include "gui/commands/PrintCommand.h"
#include "gui/mainwindow/MainWindow.h"

namespace {

void BM_FilePrintToPdf(benchmark::State& state) {
    zelkor::MainWindow& window = BenchmarkWindow();
    window.Recalculate();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pages.pdf"));
    zelkor::PrinterAccess access;
    access.installed = [] {
        return zelkor::PrinterList{{QStringLiteral("PDF")}, QStringLiteral("PDF")};
    };
    access.create = [path] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
        return printer;
    };
    window.Printing().SetPrinterAccess(std::move(access));

    for (auto _ : state) {
        if (window.Printing().Run() != zelkor::PrintResult::Printed) {
            state.SkipWithError("File > Print wrote no PDF file");
            break;
        }
    }
    window.Printing().SetPrinterAccess(zelkor::PrinterAccess::System());
}
BENCHMARK(BM_FilePrintToPdf)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);  // mean, median and spread of the repetitions

}  // namespace
