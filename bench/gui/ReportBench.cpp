// Speed of "View report" for the start-up problem: from the press to the
// document written and the viewer's process started (the diagram on the
// report picture, the BMP, the JPEG at quality 95, the texts and the
// document). The viewer is a link to /bin/true in a temporary program
// folder, started for real; the files of each run are removed between
// iterations, outside the timing.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchmarkWindow.h"
#include "gui/commands/ReportCommand.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/state/ProgramState.h"

namespace {

void BM_ViewReport(benchmark::State& state) {
    zelkor::MainWindow& window = BenchmarkWindow();
    QTemporaryDir programFolder;
    const QDir program(programFolder.path());
    if (!QFile::link(QStringLiteral("/bin/true"),
                     program.filePath(QString::fromLatin1(zelkor::ReportCommand::kViewerName)))) {
        state.SkipWithError("the stand-in viewer could not be linked");
        return;
    }
    const QString previousFolder = BenchmarkState().programFolderOverride;
    BenchmarkState().programFolderOverride = programFolder.path();
    QDir temp(program.filePath(QStringLiteral("temp")));

    for (auto _ : state) {
        window.Report().Run();
        state.PauseTiming();
        const QStringList made = temp.entryList(QDir::Files);
        if (made.size() != 2)
            state.SkipWithError("the report did not leave a picture and a document");
        for (const QString& name : made) temp.remove(name);
        state.ResumeTiming();
    }
    BenchmarkState().programFolderOverride = previousFolder;
}
BENCHMARK(BM_ViewReport)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);  // mean, median and spread of the repetitions

}  // namespace
