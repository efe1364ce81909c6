// File > Print through the system's real printer: the start-up problem goes
// through a QPrinter to the CUPS queue ZelkorPDF (cups-pdf, set up by
// scripts/cups-pdf-queue.sh), and the PDF that cups-pdf writes is read back.
// Skips when that queue does not exist.
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QThread>
#include <memory>

#include "gui/commands/PrintCommand.h"
#include "gui/mainwindow/ProjectDocument.h"
#include "gui/printing/PrintDialog.h"
#include "support/MainWindowFixture.h"
#include "support/PdfPages.h"

namespace zelkor::testing {
namespace {

const QString kQueue = QStringLiteral("ZelkorPDF");
constexpr int kWaitMilliseconds = 30000;

// The folders cups-pdf may write to: its configured Out folder for the job's
// user, the anonymous folder, or one the environment names.
QStringList CupsPdfFolders() {
    QStringList folders;
    const QString named = qEnvironmentVariable("ZELKOR_CUPS_PDF_DIR");
    if (!named.isEmpty()) folders << named;
    folders << QDir::home().filePath(QStringLiteral("PDF")) << QStringLiteral("/root/PDF")
            << QStringLiteral("/var/spool/cups-pdf/ANONYMOUS");
    const QString user = qEnvironmentVariable("USER");
    if (!user.isEmpty()) folders << QStringLiteral("/var/spool/cups-pdf/") + user;
    return folders;
}

// The PDF cups-pdf made of the job whose title holds `title` (so does its
// file name), once it reads back as `pageCount` pages; empty when none
// appears in time.
QString AwaitCupsPdf(const QString& title, std::size_t pageCount) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kWaitMilliseconds) {
        for (const QString& folder : CupsPdfFolders()) {
            const QFileInfoList found = QDir(folder).entryInfoList(
                {QLatin1Char('*') + title + QLatin1Char('*') + QStringLiteral(".pdf")},
                QDir::Files);
            for (const QFileInfo& file : found) {
                // cups-pdf may still be writing it.
                QProcess info;
                info.start(QStringLiteral("pdfinfo"), {file.filePath()});
                info.waitForFinished(10000);
                if (info.exitCode() == 0 &&
                    info.readAllStandardOutput().contains(
                        QStringLiteral("Pages:           %1").arg(pageCount).toUtf8()))
                    return file.filePath();
            }
        }
        QCoreApplication::processEvents();
        QThread::msleep(200);
    }
    return {};
}

using CupsPrint = MainWindowFixture;

TEST_F(CupsPrint, StartupProblemPrintsToTheCupsPdfQueue) {
    if (!PrinterList::Installed().names.contains(kQueue))
        GTEST_SKIP() << "no CUPS queue " << kQueue.toStdString()
                     << " (scripts/cups-pdf-queue.sh adds it)";

    MainWindow& window = StartProgram();
    // The system's printers and a real QPrinter. The job is named after the
    // project file, so a unique file name tells the output file from others.
    const QString title = QStringLiteral("ZelkorCupsTest%1x%2")
                              .arg(QCoreApplication::applicationPid())
                              .arg(QDateTime::currentMSecsSinceEpoch());
    window.Document().SetPath(QDir::temp().filePath(title + QStringLiteral(".mct")));
    window.Printing().SetPrinterAccess(PrinterAccess::System());
    interaction_->modalHandler = [](QDialog& dialog) {
        auto& print = dynamic_cast<PrintDialog&>(dialog);
        print.PrinterBox()->setCurrentIndex(print.PrinterBox()->findText(kQueue));
        print.Print();
        return dialog.result();
    };

    ASSERT_EQ(window.Printing().Run(), PrintResult::Printed);

    const QString path = AwaitCupsPdf(title, 2);
    ASSERT_FALSE(path.isEmpty()) << "cups-pdf wrote no two-page PDF titled " << title.toStdString()
                                 << " within 30 s";
    // cups-pdf keeps the job's name as the title, in PostScript's brackets.
    EXPECT_EQ(PdfTitle(path).toStdString(), "(Zelkor - " + title.toStdString() + ".mct)");
    const std::vector<PdfPage> pages = ReadPdfPages(path);
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<PdfWord> titleWords = pages[0].Find(QStringLiteral("McCabe-Thiele"));
    ASSERT_EQ(titleWords.size(), 1u);
    EXPECT_EQ(pages[0].LineAt(titleWords[0].top, 0.5),
              QStringLiteral("Number of Theoretical Plates by McCabe-Thiele method"));
    // The plate count 180 mm below the title, as on every printer.
    const std::vector<PdfWord> npt = pages[0].Find(QStringLiteral("NPT"));
    ASSERT_EQ(npt.size(), 1u);
    EXPECT_EQ(pages[0].LineAt(npt[0].top, 0.5), QStringLiteral("NPT = 7.5471 (with reboiler)"));
    EXPECT_NEAR(npt[0].top - titleWords[0].top, 180, 1.0);
    EXPECT_TRUE(pages[1].Has(QStringLiteral("stages.")));
    QFile::remove(path);
}

}  // namespace
}  // namespace zelkor::testing
