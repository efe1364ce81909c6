// Layout time of the report viewer: the start-up report, and documents of
// about 1 MB (the file size the viewer accepts) of the shapes a damaged file
// may hold. Each run builds the document and lays all of it out at the
// view's width, as opening it in the window does.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QByteArray>
#include <QFile>
#include <QTextDocument>
#include <string_view>
#include <utility>

#include "core/ReportMarkup.h"
#include "viewer/PictureFolder.h"
#include "viewer/ReportLayout.h"
#include "viewer/ViewerTexts.h"

namespace {

constexpr qsizetype kDocumentBytes = 1024 * 1024 - 100;  // under the viewer's cap
constexpr double kViewWidth = 800;                       // pixels, about the window's

QByteArray Document(const QByteArray& statement) {
    return "#DEC(.#DEC)\r\n\r\n#ENU(" + statement +
           "#ENU)\r\n\r\n#SOL(#SOL)\r\n\r\n#RS1(#RS1)\r\n\r\n#RS2(#RS2)";
}

// `piece` repeated to about 1 MB of document.
QByteArray Repeated(const QByteArray& piece) {
    return Document(piece.repeated(kDocumentBytes / piece.size()));
}

void LayOut(benchmark::State& state, const QByteArray& bytes, const QString& folder) {
    std::optional<zelkor::ReportDocument> parsed =
        zelkor::ParseReportDocument(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!parsed) {
        state.SkipWithError("not a document");
        return;
    }
    const zelkor::Language language = zelkor::ReportLanguage(*parsed);
    // Moved in, as the window does: the peak memory is the viewer's own.
    const zelkor::ReportLayout layout(std::move(*parsed), zelkor::PictureFolder(folder),
                                      zelkor::ViewerTexts::For(language));
    for (auto _ : state) {
        std::unique_ptr<QTextDocument> document =
            layout.Build(1.0, zelkor::ReportLayout::Target::Screen);
        document->setTextWidth(kViewWidth);
        benchmark::DoNotOptimize(document->documentLayout()->documentSize());
    }
}

void BM_StartupReport(benchmark::State& state) {
    QFile file(QStringLiteral(ZELKOR_TEST_DATA_DIR "/report_startup_english.lmq"));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("sample report missing");
        return;
    }
    LayOut(state, file.readAll(), QStringLiteral(ZELKOR_TEST_DATA_DIR));
}
BENCHMARK(BM_StartupReport)->Unit(benchmark::kMillisecond);

// One line of column stops: each used to add a tab position to the line.
void BM_ColumnStops(benchmark::State& state) { LayOut(state, Repeated("&SP=400:"), QString()); }
BENCHMARK(BM_ColumnStops)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LineBreaks(benchmark::State& state) { LayOut(state, Repeated("\n"), QString()); }
BENCHMARK(BM_LineBreaks)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ShortLines(benchmark::State& state) { LayOut(state, Repeated("a\r\n"), QString()); }
BENCHMARK(BM_ShortLines)->Unit(benchmark::kMillisecond)->Iterations(3);

// Fractions nested as deep as the mark-up allows, one after another.
void BM_NestedFractions(benchmark::State& state) {
    LayOut(state, Repeated("#COC(#COC(#COC(a#N)(b#COC)#N)(c#COC)#N)(d#COC) "), QString());
}
BENCHMARK(BM_NestedFractions)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same, each on a line of its own.
void BM_NestedFractionLines(benchmark::State& state) {
    LayOut(state, Repeated("#COC(#COC(#COC(a#N)(b#COC)#N)(c#COC)#N)(d#COC)&LF"), QString());
}
BENCHMARK(BM_NestedFractionLines)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
