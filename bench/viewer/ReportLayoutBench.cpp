// The report viewer's cost, in its real window on the offscreen platform,
// for every shape of document fuzz/make-large-reports.sh writes (damaged
// documents of about 1 MB it refuses as it reads them, documents that attack
// the text layout, painting and the PDF writer, and whatever shapes the
// script gains) and for the start-up and the largest report the program
// writes. For each: opening it (reading against the budget, decoding its
// pictures, building and laying out the report and painting the view, or
// showing the refusal); for a report it shows, one zoom step, a resize,
// select all with the repaint after it, and an export to PDF. The goals:
// at most 1 s to show or refuse, 0.5 s for each step after.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Calculation.h"
#include "core/VleModel.h"
#include "core/WorkedSolutionReport.h"
#include "viewer/ReportFileReader.h"
#include "viewer/ReportWindow.h"
#include "viewer/ViewerDialogs.h"

namespace {

// Dialogs that answer at once: a refusal is noted, nothing is printed.
class QuietDialogs : public zelkor::ViewerDialogs {
  public:
    void ShowError(QWidget*, const QString&, const QString&) override { ++errors; }
    bool AskPrinter(QWidget*, QPrinter&) override { return false; }
    QString AskPdfFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return QString();
    }

    int errors = 0;
};

// The largest report the program writes: a staircase of four column pairs,
// table mode, the Spanish texts, the plate count at efficiency one.
QByteArray LargestReport() {
    zelkor::VleTable table = zelkor::VleTable::StartupTable();
    table.lastRow = 20;
    zelkor::LookupTables lookup;
    zelkor::BuildLookupTables(table, lookup);
    zelkor::CalculationSettings settings;
    settings.language = zelkor::Language::Spanish;
    settings.decimalSymbol = ",";
    settings.tableMode = true;
    settings.lookup = &lookup;
    const zelkor::CalculationInputs boxes{"2", "0,5", "0,46", "0,98", "0,02", "2,56", "0,5"};
    zelkor::CalculationOutcome outcome;
    zelkor::Calculate(boxes, settings, outcome);
    const std::optional<std::string> document =
        zelkor::BuildReportDocument(zelkor::ReportInputsFromCalculation(
            outcome, boxes, settings, "benceno", "tolueno", table.lastRow, "mcth_temp100000.jpg"));
    return document ? QByteArray::fromStdString(*document) : QByteArray();
}

// The documents, written once into a folder of their own: the script's
// shapes with the pictures they name, and the two real reports with their
// diagram.
class Shapes {
  public:
    Shapes() {
        QProcess script;
        script.start(QStringLiteral("sh"),
                     {QStringLiteral(ZELKOR_LARGE_REPORTS_SCRIPT), folder_.path()});
        if (!script.waitForFinished(300000) || script.exitCode() != 0) {
            problem_ =
                "fuzz/make-large-reports.sh failed: " + script.readAllStandardError().toStdString();
        }
        QFile::copy(QStringLiteral(ZELKOR_TEST_DATA_DIR "/mcth_temp100000.jpg"),
                    folder_.filePath(QStringLiteral("mcth_temp100000.jpg")));
        QFile::copy(QStringLiteral(ZELKOR_TEST_DATA_DIR "/report_startup_english.lmq"),
                    folder_.filePath(QStringLiteral("startup-report.lmq")));
        QFile largest(folder_.filePath(QStringLiteral("largest-report.lmq")));
        if (largest.open(QIODevice::WriteOnly)) largest.write(LargestReport());
    }

    // The names of the documents (without .lmq), in order.
    QStringList Names() const {
        QStringList names = QDir(folder_.path()).entryList({QStringLiteral("*.lmq")}, QDir::Files);
        for (QString& name : names) name.chop(4);
        return names;
    }
    QString PathOf(const QString& name) const { return folder_.filePath(name + ".lmq"); }
    QString ExportPath() const { return folder_.filePath(QStringLiteral("exported.pdf")); }
    // Why the script's shapes are missing; empty when they are there.
    const std::string& Problem() const { return problem_; }

  private:
    QTemporaryDir folder_;
    std::string problem_;
};

Shapes& TheShapes() {
    static Shapes shapes;
    return shapes;
}

// The window's size as it opens, and the size the resize step gives it.
constexpr QSize kWindowSize(1000, 820);
constexpr QSize kResizedWindowSize(700, 600);

// Lets the window handle what is pending, lays all of its report out (the
// view would go on laying out in the background) and paints it as the
// screen would show it.
void Paint(zelkor::ReportWindow& window) {
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.View()->document()->documentLayout()->documentSize());
    benchmark::DoNotOptimize(window.View()->viewport()->grab());
}

// The viewer's window showing document `name`; null when it refuses it.
std::unique_ptr<zelkor::ReportWindow> Open(QuietDialogs& dialogs, const QString& name) {
    auto window = std::make_unique<zelkor::ReportWindow>(dialogs);
    window->resize(kWindowSize);
    window->show();
    const bool shown = window->OpenDocument(TheShapes().PathOf(name));
    Paint(*window);
    return shown ? std::move(window) : nullptr;
}

void BM_Open(benchmark::State& state, QString name) {
    QuietDialogs dialogs;
    bool shown = false;
    for (auto _ : state) shown = Open(dialogs, name) != nullptr;
    state.SetLabel(shown ? "shown" : "refused");
}

// A step on a shown document, timed alone: `prepare` before each (not
// timed), then `step` and the repaint after it.
template <typename Prepare, typename Step>
void MeasureStep(benchmark::State& state, const QString& name, Prepare prepare, Step step) {
    QuietDialogs dialogs;
    const std::unique_ptr<zelkor::ReportWindow> window = Open(dialogs, name);
    if (!window) {
        state.SkipWithError("refused");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        prepare(*window);
        Paint(*window);
        state.ResumeTiming();
        step(*window);
        Paint(*window);
        // A step that failed ends the measurement: the timer must not be
        // paused again after the error.
        if (state.error_occurred()) break;
    }
}

void BM_ZoomStep(benchmark::State& state, QString name) {
    MeasureStep(
        state, name, [](zelkor::ReportWindow& window) { window.SetZoom(1.0); },
        [](zelkor::ReportWindow& window) { window.ZoomIn(); });
}

void BM_Resize(benchmark::State& state, QString name) {
    MeasureStep(
        state, name, [](zelkor::ReportWindow& window) { window.resize(kWindowSize); },
        [](zelkor::ReportWindow& window) { window.resize(kResizedWindowSize); });
}

// Select all, then a repaint as a focus change or a dialog gives.
void BM_SelectAll(benchmark::State& state, QString name) {
    MeasureStep(
        state, name,
        [](zelkor::ReportWindow& window) {
            QTextCursor none = window.View()->textCursor();
            none.clearSelection();
            window.View()->setTextCursor(none);
        },
        [](zelkor::ReportWindow& window) {
            window.View()->selectAll();
            Paint(window);
        });
}

void BM_ExportPdf(benchmark::State& state, QString name) {
    MeasureStep(
        state, name, [](zelkor::ReportWindow&) {},
        [&state](zelkor::ReportWindow& window) {
            if (window.ExportPdf(TheShapes().ExportPath())) state.SkipWithError("not written");
        });
}

// "<benchmark>/<document>".
std::string Named(const char* benchmark, const QString& document) {
    return QStringLiteral("%1/%2").arg(QLatin1String(benchmark), document).toStdString();
}

// Registers the benchmarks of every document: the steps after the open
// only for a document the viewer shows.
void RegisterBenchmarks() {
    if (!TheShapes().Problem().empty()) {
        benchmark::RegisterBenchmark("BM_MakeLargeReports", [](benchmark::State& state) {
            state.SkipWithError(TheShapes().Problem().c_str());
            for (auto _ : state) {
            }
        });
    }
    for (const QString& name : TheShapes().Names()) {
        benchmark::RegisterBenchmark(Named("BM_Open", name).c_str(), BM_Open, name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        if (zelkor::ReportFileReader::Read(TheShapes().PathOf(name)).status !=
            zelkor::ReportFileStatus::Opened) {
            continue;
        }
        benchmark::RegisterBenchmark(Named("BM_ZoomStep", name).c_str(), BM_ZoomStep, name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(Named("BM_Resize", name).c_str(), BM_Resize, name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(Named("BM_SelectAll", name).c_str(), BM_SelectAll, name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(Named("BM_ExportPdf", name).c_str(), BM_ExportPdf, name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
    }
}

}  // namespace

// Fonts, widgets and the PDF writer need an application, on the offscreen
// platform unless another one is asked for; the documents are written once
// it is there.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The offscreen platform's note at every window shown says nothing here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (!message.contains(QLatin1String("propagateSizeHints"))) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
        }
    });
    RegisterBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
