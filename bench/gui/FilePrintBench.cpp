// Speed of File > Print as the user starts it from the main window: the
// dialog answered with Print (one copy), both pages of the start-up problem
// gathered from the window and written to a PDF file, page 2 drawn by the
// window's own calculation. Reported as the median of several repetitions,
// since file writes vary from run to run.
#include <benchmark/benchmark.h>

#include <QDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <memory>

#include "BenchmarkWindow.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/mainwindow/PrintCommand.h"
#include "gui/platform/Interaction.h"
#include "gui/printing/PrintDialog.h"

namespace {

// Presses Print in the print dialog; the job shows no other window.
class PressPrint final : public zelkor::Interaction {
  public:
    zelkor::MessageAnswer ShowMessage(QWidget*, const QString&, const QString&, zelkor::MessageIcon,
                                      zelkor::MessageButtons) override {
        return zelkor::MessageAnswer::Ok;
    }
    QString AskOpenFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString AskSaveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    int RunModal(QDialog& dialog) override {
        if (auto* print = dynamic_cast<zelkor::PrintDialog*>(&dialog)) print->Print();
        return dialog.result();
    }
    bool StartProgram(const QString&, const QStringList&) override { return false; }
    bool OpenUrl(const QString&) override { return false; }
};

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
    auto previous = zelkor::SetInteraction(std::make_unique<PressPrint>());

    for (auto _ : state) {
        if (window.Printing().Run() != zelkor::PrintResult::Printed) {
            state.SkipWithError("File > Print wrote no PDF file");
            break;
        }
    }
    zelkor::SetInteraction(std::move(previous));
    window.Printing().SetPrinterAccess(zelkor::PrinterAccess::System());
}
BENCHMARK(BM_FilePrintToPdf)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);  // mean, median and spread of the repetitions

}  // namespace
