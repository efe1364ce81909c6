// The report viewer's cost to open a document and to zoom it one step:
// the start-up report, the largest report the program writes, damaged
// documents of about 1 MB (the file size the viewer accepts) of the shapes
// that once hung the viewer, which it now refuses as it reads them, and
// documents at the limits of its budget, which it shows. Opening reads the
// file against the budget, plans and decodes its pictures, builds the
// document and lays all of it out at the view's width, as the window does;
// a zoom step builds and lays out the document at the next zoom.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/Calculation.h"
#include "core/ReportMarkup.h"
#include "core/VleModel.h"
#include "core/WorkedSolutionReport.h"
#include "viewer/PictureFolder.h"
#include "viewer/ReportFileReader.h"
#include "viewer/ReportLayout.h"
#include "viewer/ViewerTexts.h"

namespace {

constexpr qsizetype kDocumentBytes = 1024 * 1024 - 100;  // under the viewer's cap
constexpr double kViewWidth = 800;                       // pixels, about the window's
constexpr double kZoomStep = 1.2;                        // the window's

QByteArray Document(const QByteArray& statement) {
    return "#DEC(.#DEC)\r\n\r\n#ENU(" + statement +
           "#ENU)\r\n\r\n#SOL(#SOL)\r\n\r\n#RS1(#RS1)\r\n\r\n#RS2(#RS2)";
}

// `piece` repeated to about 1 MB of document.
QByteArray Repeated(const QByteArray& piece) {
    return Document(piece.repeated(kDocumentBytes / piece.size()));
}

QByteArray Picture(const QByteArray& name, int millimetres) {
    return "#IMG('" + name + "'DXmm=" + QByteArray::number(millimetres) +
           ":DYmm=" + QByteArray::number(millimetres) + ":#IMG)";
}

// `count` lines of words, `characters` each.
QByteArray LinesOfWords(int count, int characters) {
    const QByteArray words = "lorem ipsum dolor sit amet consectetur adipiscing elit sed do ";
    const QByteArray line = words.repeated(characters / words.size() + 1).left(characters);
    return (line + "&LF").repeated(count);
}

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

// The documents, written once into a folder of their own with the pictures
// they name: the report's diagram and 800 x 600 pictures.
class Shapes {
  public:
    Shapes() {
        QFile::copy(QStringLiteral(ZELKOR_TEST_DATA_DIR "/mcth_temp100000.jpg"),
                    folder_.filePath(QStringLiteral("mcth_temp100000.jpg")));
        QImage picture(800, 600, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(folder_.filePath(QStringLiteral("pic.jpg")));
        for (int i = 0; i < 2000; ++i) {
            QFile::copy(
                folder_.filePath(QStringLiteral("pic.jpg")),
                folder_.filePath(QStringLiteral("p%1.jpg").arg(i, 4, 10, QLatin1Char('0'))));
        }
    }

    // The path of document `name` holding `bytes`.
    QString Write(const char* name, const QByteArray& bytes) {
        const QString path = folder_.filePath(QString::fromLatin1(name) + ".lmq");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
        return path;
    }

  private:
    QTemporaryDir folder_;
};

Shapes& TheShapes() {
    static Shapes shapes;
    return shapes;
}

// The laid-out document at `zoom`.
std::unique_ptr<QTextDocument> LaidOut(const zelkor::ReportLayout& layout, double zoom) {
    std::unique_ptr<QTextDocument> document =
        layout.Build(zoom, zelkor::ReportLayout::Target::Screen);
    document->setTextWidth(kViewWidth);
    benchmark::DoNotOptimize(document->documentLayout()->documentSize());
    return document;
}

// The layout of an opened document; null when the viewer refuses it.
std::unique_ptr<zelkor::ReportLayout> Open(const QString& path) {
    zelkor::ReportFile file = zelkor::ReportFileReader::Read(path);
    if (file.status != zelkor::ReportFileStatus::Opened) return nullptr;
    const zelkor::Language language = zelkor::ReportLanguage(file.document);
    return std::make_unique<zelkor::ReportLayout>(std::move(file.document), file.pictures,
                                                  zelkor::ViewerTexts::For(language));
}

void BM_Open(benchmark::State& state, const char* name, QByteArray (*bytes)()) {
    const QString path = TheShapes().Write(name, bytes());
    bool shown = false;
    for (auto _ : state) {
        const std::unique_ptr<zelkor::ReportLayout> layout = Open(path);
        shown = layout != nullptr;
        if (layout) LaidOut(*layout, 1.0);
    }
    state.SetLabel(shown ? "shown" : "refused");
}

void BM_ZoomStep(benchmark::State& state, const char* name, QByteArray (*bytes)()) {
    const QString path = TheShapes().Write(name, bytes());
    const std::unique_ptr<zelkor::ReportLayout> layout = Open(path);
    if (!layout) {
        state.SkipWithError("refused");
        return;
    }
    const std::unique_ptr<QTextDocument> shown = LaidOut(*layout, 1.0);
    for (auto _ : state) LaidOut(*layout, kZoomStep);
}

struct Shape {
    const char* name;
    QByteArray (*bytes)();
    bool shown;  // within the budget: the zoom step is measured too
};

const Shape kShapes[] = {
    {"StartupReport",
     [] {
         QFile file(QStringLiteral(ZELKOR_TEST_DATA_DIR "/report_startup_english.lmq"));
         return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
     },
     true},
    {"LargestReport", LargestReport, true},
    // Damaged documents of about 1 MB.
    {"ColumnStops", [] { return Repeated("&SP=400:"); }, false},
    {"LineBreaks", [] { return Repeated("\n"); }, false},
    {"ShortLines", [] { return Repeated("a\r\n"); }, false},
    {"NestedFractions", [] { return Repeated("#COC(#COC(#COC(a#N)(b#COC)#N)(c#COC)#N)(d#COC) "); },
     false},
    {"NestedFractionLines",
     [] { return Repeated("#COC(#COC(#COC(a#N)(b#COC)#N)(c#COC)#N)(d#COC)&LF"); }, false},
    {"ManyPicturesOnALine",
     [] { return Document((Picture("pic.jpg", 100).repeated(150) + "&LF").repeated(150)); }, false},
    {"DistinctPictures",
     [] {
         QByteArray pictures;
         for (int i = 0; pictures.size() < kDocumentBytes - 100; ++i) {
             pictures += Picture(
                 QStringLiteral("p%1.jpg").arg(i % 2000, 4, 10, QLatin1Char('0')).toLatin1(), 100);
             if (i % 20 == 19) pictures += "&LF";
         }
         return Document(pictures);
     },
     false},
    {"FormulaOfColumnStops",
     [] {
         return Document("#COC(" + QByteArray("&SP=1:").repeated(kDocumentBytes / 6 - 10) +
                         "#N)(x#COC)");
     },
     false},
    {"LongExponent", [] { return Document("1&E" + QByteArray("7").repeated(kDocumentBytes - 10)); },
     false},
    // At the limits of the budget.
    {"BudgetLinesOfWords", [] { return Document(LinesOfWords(1990, 49)); }, true},
    {"BudgetLineOfWords", [] { return Document(LinesOfWords(1, 99000)); }, true},
    {"BudgetLinesOfColumnStops",
     [] {
         QByteArray lines;
         for (int i = 0; i < 1990; ++i) {
             for (int k = 0; k < 4; ++k) {
                 lines += "&SP=" + QByteArray::number((i * 7 + k * 37) % 400) + ":v";
             }
             lines += "&LF";
         }
         return Document(lines);
     },
     true},
    {"BudgetFormulasOfColumnStops",
     [] {
         return Document(
             ("#COC(" + QByteArray("&SP=1:").repeated(490) + "#N)(x#COC)&LF").repeated(39));
     },
     true},
    {"BudgetNestedFractionLines",
     [] {
         return Document(
             QByteArray("#COC(#COC(#COC(a#N)(b#COC)#N)(c#COC)#N)(d#COC)&LF").repeated(66));
     },
     true},
    {"BudgetPictures",
     [] {
         QByteArray pictures;
         for (int i = 0; i < 32; ++i)
             pictures += Picture("p000" + QByteArray::number(i % 8) + ".jpg", 540) + "&LF";
         return Document(pictures);
     },
     true},
};

const bool kRegistered = [] {
    for (const Shape& shape : kShapes) {
        benchmark::RegisterBenchmark((std::string("BM_Open/") + shape.name).c_str(), BM_Open,
                                     shape.name, shape.bytes)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(shape.shown ? 5 : 3);
        if (shape.shown) {
            benchmark::RegisterBenchmark((std::string("BM_ZoomStep/") + shape.name).c_str(),
                                         BM_ZoomStep, shape.name, shape.bytes)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
        }
    }
    return true;
}();

}  // namespace
