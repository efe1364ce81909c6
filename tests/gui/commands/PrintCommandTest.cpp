// File > Print from the main window, printed to PDF files: what the pages
// hold, the options the dialog leaves, the printer kept for the run, when
// the command does nothing, and the screen diagram, its markers and the
// result boxes left as they were.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "gui/commands/PrintCommand.h"
#include "gui/diagram/DiagramView.h"
#include "gui/mainwindow/ProjectDocument.h"
#include "gui/printing/PrintDialog.h"
#include "gui/widgets/TextBox.h"
#include "support/ImageChecks.h"
#include "support/MainWindowFixture.h"
#include "support/PdfPages.h"
#include "support/TimerEvents.h"

namespace zelkor::testing {
namespace {

// A4 with the printable area 8 mm from the left and 6 mm from the top.
constexpr double kLeftMargin = 8;
constexpr double kTopMargin = 6;
constexpr double kTolerance = 0.15;  // mm

const QString kPdfPrinter = QStringLiteral("Test PDF");

// What printing must leave alone on the screen.
struct ScreenState {
    QImage diagram;
    std::vector<QRect> markerPlaces;
    std::vector<bool> markersHidden;
    std::vector<QString> boxes;
    bool modified = false;

    static ScreenState Of(const MainWindow& window) {
        ScreenState state;
        state.diagram = window.Diagram()->Image();
        for (Marker marker : kAllMarkers) {
            state.markerPlaces.push_back(window.MarkerLabel(marker)->geometry());
            state.markersHidden.push_back(window.MarkerLabel(marker)->isHidden());
        }
        for (int box = 0; box < kInputBoxCount; ++box)
            state.boxes.push_back(window.Box(static_cast<InputBox>(box))->text());
        state.modified = window.Document().IsModified();
        return state;
    }
};

class MainWindowPrint : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(folder_.isValid());
    }

    // Puts printers named `names` behind the command; every job writes the
    // next PDF file of the test folder.
    void UsePdfPrinters(MainWindow& window, QStringList names = {kPdfPrinter}) {
        PrinterAccess access;
        access.installed = [names] { return PrinterList{names, names.value(0)}; };
        access.create = [this] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(PdfPath(jobs_++));
            printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                               QMarginsF(kLeftMargin, kTopMargin, 6, 5),
                                               QPageLayout::Millimeter));
            return printer;
        };
        window.Printing().SetPrinterAccess(std::move(access));
    }

    // The dialog answers with Print after setting the copies, collate and
    // black and white.
    void AnswerPrint(const QString& copies, bool collate, bool blackAndWhite) {
        interaction_->modalHandler = [=](QDialog& dialog) {
            auto& print = dynamic_cast<PrintDialog&>(dialog);
            print.CopiesBox()->setText(copies);
            print.CollateBox()->setChecked(collate);
            print.BlackAndWhiteBox()->setChecked(blackAndWhite);
            print.Print();
            return dialog.result();
        };
    }

    // Puts one printer behind the command whose jobs fail: a PDF writer
    // aimed into a folder that does not exist, which refuses to start.
    void UseFailingPrinter(MainWindow& window) {
        PrinterAccess access;
        access.installed = [] { return PrinterList{{kPdfPrinter}, kPdfPrinter}; };
        access.create = [this] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(MissingFolder() + QStringLiteral("/job.pdf"));
            return printer;
        };
        window.Printing().SetPrinterAccess(std::move(access));
    }
    QString MissingFolder() const { return folder_.filePath(QStringLiteral("missing")); }

    QString PdfPath(int job) const {
        return folder_.filePath(QStringLiteral("job%1.pdf").arg(job));
    }
    int Jobs() const { return jobs_; }

  private:
    QTemporaryDir folder_;
    int jobs_ = 0;
};

TEST_F(MainWindowPrint, FilePrintPrintsBothPagesAndLeavesTheScreenAsItWas) {
    MainWindow& window = StartProgram();
    EXPECT_EQ(window.Menu().print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    UsePdfPrinters(window);
    AnswerPrint(QStringLiteral("1"), true, false);
    // A screen that a run on it would redraw: the picture cleared, one
    // marker off its point and another hidden.
    window.Diagram()->ClearPicture();
    window.MarkerLabel(Marker::Feed)->move(window.MarkerLabel(Marker::Feed)->pos() + QPoint(7, 5));
    window.MarkerLabel(Marker::QPoint)->hide();
    const ScreenState before = ScreenState::Of(window);

    window.Menu().print->trigger();

    const std::vector<PdfPage> pages = ReadPdfPages(PdfPath(0));
    ASSERT_EQ(pages.size(), 2u);
    const PdfPage& report = pages[0];
    EXPECT_EQ(report.LineAt(kTopMargin + 10),
              QStringLiteral("Number of Theoretical Plates by McCabe-Thiele method"));
    EXPECT_EQ(report.LineAt(kTopMargin + 18), QStringLiteral("Distillation of a binary feed"));
    EXPECT_EQ(report.LineAt(kTopMargin + 178), QStringLiteral("NF = 4.35 (counting from the top)"));
    EXPECT_EQ(report.LineAt(kTopMargin + 190), QStringLiteral("NPT = 7.5471 (with reboiler)"));
    const std::vector<PdfWord> npt = report.Find(QStringLiteral("NPT"));
    ASSERT_EQ(npt.size(), 1u);
    EXPECT_NEAR(npt[0].left - kLeftMargin, 10, kTolerance);
    EXPECT_NEAR(npt[0].top - kTopMargin, 190, kTolerance);

    const PdfPage& plates = pages[1];
    EXPECT_EQ(plates.LineAt(kTopMargin + 200),
              QStringLiteral("Theoretical stages. From top to bottom:"));
    EXPECT_EQ(plates.LineAt(kTopMargin + 209), QStringLiteral("0.8500 0.8500"));
    EXPECT_EQ(plates.LineAt(kTopMargin + 241), QStringLiteral("0.1334 0.1159"));
    // The diagram's axis title, drawn by the window's own calculation.
    EXPECT_TRUE(plates.Has(QStringLiteral("liquid")));

    const ScreenState after = ScreenState::Of(window);
    EXPECT_TRUE(after.diagram == before.diagram) << "the screen diagram changed";
    EXPECT_EQ(after.markerPlaces, before.markerPlaces);
    EXPECT_EQ(after.markersHidden, before.markersHidden);
    EXPECT_EQ(after.boxes, before.boxes);
    EXPECT_EQ(after.modified, before.modified);

    const PrintOptions& options = State().print;
    EXPECT_TRUE(options.accepted);
    EXPECT_EQ(options.copies, 1);
    EXPECT_TRUE(options.collate);
    EXPECT_FALSE(options.blackAndWhite);
    EXPECT_EQ(window.Printing().ChosenPrinter(), kPdfPrinter);
}

TEST_F(MainWindowPrint, InputTypedWithoutEnterIsPrintedWithItsOwnResults) {
    MainWindow& window = StartProgram();
    UsePdfPrinters(window);
    AnswerPrint(QStringLiteral("1"), true, false);
    const QImage screen = window.Diagram()->Image();
    const QString plateCount = window.Box(InputBox::PlateCount)->text();
    window.Box(InputBox::Reflux)->setText(QStringLiteral("5"));

    window.Menu().print->trigger();

    const std::vector<PdfPage> pages = ReadPdfPages(PdfPath(0));
    ASSERT_EQ(pages.size(), 2u);
    // Both pages and the result boxes speak of R = 5; the screen still shows
    // the diagram of the last run.
    EXPECT_NE(window.Box(InputBox::PlateCount)->text(), plateCount);
    EXPECT_EQ(pages[0].LineAt(kTopMargin + 66), QStringLiteral("R = L/D = 5"));
    EXPECT_EQ(pages[0].LineAt(kTopMargin + 178), QStringLiteral("NF = ") +
                                                     window.Box(InputBox::FeedPlate)->text() +
                                                     QStringLiteral(" (counting from the top)"));
    EXPECT_EQ(pages[0].LineAt(kTopMargin + 190), QStringLiteral("NPT = 6.0963 (with reboiler)"));
    EXPECT_TRUE(window.Diagram()->Image() == screen);
}

TEST_F(MainWindowPrint, UncollatedBlackAndWhiteCopiesDrawEveryDiagramInBlack) {
    MainWindow& window = StartProgram();
    UsePdfPrinters(window);
    AnswerPrint(QStringLiteral("2"), false, true);

    window.Menu().print->trigger();

    const std::vector<PdfPage> pages = ReadPdfPages(PdfPath(0));
    ASSERT_EQ(pages.size(), 4u);
    const QString heading = QStringLiteral("Theoretical stages. From top to bottom:");
    std::vector<bool> platePages;
    for (const PdfPage& page : pages)
        platePages.push_back(page.LineAt(kTopMargin + 200) == heading);
    EXPECT_EQ(platePages, (std::vector<bool>{false, false, true, true}));
    for (const int page : {3, 4}) {
        const QImage image = RenderPdfPage(PdfPath(0), page, 50);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(ColouredPixels(image), 0) << "page " << page;
    }
    EXPECT_TRUE(State().print.blackAndWhite);
    EXPECT_FALSE(State().print.collate);
    EXPECT_EQ(State().print.copies, 2);
}

TEST_F(MainWindowPrint, DoesNothingWithoutPrintersOrWhileTheCalculationFails) {
    MainWindow& window = StartProgram();
    // No modal handler: a dialog would fail the test.
    UsePdfPrinters(window, {});
    window.Menu().print->trigger();

    UsePdfPrinters(window);
    window.Box(InputBox::Feed)->setText(QStringLiteral("1.5"));
    window.Recalculate();
    // Before the error label's timer showed the failure, and after.
    window.Menu().print->trigger();
    FireTimeout(*window.ErrorLabelTimer());
    ASSERT_FALSE(window.ErrorLabel()->isHidden());
    window.Menu().print->trigger();

    EXPECT_EQ(Jobs(), 0);
    EXPECT_FALSE(State().print.accepted);
}

TEST_F(MainWindowPrint, CancelPrintsNothingAndTheChosenPrinterStaysForTheNextJob) {
    MainWindow& window = StartProgram();
    UsePdfPrinters(window, {QStringLiteral("Laser"), QStringLiteral("Inkjet")});
    State().print.accepted = true;  // from an earlier job
    std::vector<QString> offered;
    interaction_->modalHandler = [&](QDialog& dialog) {
        auto& print = dynamic_cast<PrintDialog&>(dialog);
        offered.push_back(print.PrinterBox()->currentText());
        print.PrinterBox()->setCurrentIndex(1);
        print.Cancel();
        return dialog.result();
    };

    window.Menu().print->trigger();
    window.Menu().print->trigger();

    EXPECT_EQ(offered, (std::vector<QString>{QStringLiteral("Laser"), QStringLiteral("Inkjet")}));
    EXPECT_EQ(window.Printing().ChosenPrinter(), QStringLiteral("Inkjet"));
    EXPECT_FALSE(State().print.accepted);
    EXPECT_FALSE(QFile::exists(PdfPath(0)));
    EXPECT_FALSE(QFile::exists(PdfPath(1)));
}

// A printer that fails on the job, in each interface language.
struct FailedPrintCase {
    const char* name;
    Language language;
    const char* message;
};

void PrintTo(const FailedPrintCase& c, std::ostream* out) { *out << c.name; }

class MainWindowFailedPrint : public MainWindowPrint,
                              public ::testing::WithParamInterface<FailedPrintCase> {};

TEST_P(MainWindowFailedPrint, SaysSoInTheMessageBoxOfTheProgramsErrors) {
    const FailedPrintCase& c = GetParam();
    MainWindow& window = StartProgram();
    if (c.language == Language::Spanish) window.ChooseSpanish();
    UseFailingPrinter(window);
    AnswerPrint(QStringLiteral("1"), true, false);
    interaction_->messageAnswers.push_back(MessageAnswer::Ok);

    window.Menu().print->trigger();

    ASSERT_EQ(interaction_->messages.size(), 1u);
    const ShownMessage& shown = interaction_->messages[0];
    EXPECT_EQ(shown.text.toStdString(), c.message);
    EXPECT_EQ(shown.title, QStringLiteral("Error"));
    EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
    EXPECT_EQ(shown.buttons, MessageButtons::Ok);
    EXPECT_FALSE(QFileInfo::exists(MissingFolder()));
    // The options chosen in the dialog stay for the next job.
    EXPECT_TRUE(State().print.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, MainWindowFailedPrint,
    ::testing::Values(FailedPrintCase{"English", Language::English, "ERROR: Unable to print."},
                      FailedPrintCase{"Spanish", Language::Spanish, "ERROR: No se pudo imprimir."}),
    [](const auto& info) { return std::string(info.param.name); });

// The queue lists the job by the project's file name, never its folders.
TEST_F(MainWindowPrint, TheJobIsNamedAfterTheProjectFile) {
    MainWindow& window = StartProgram();
    UsePdfPrinters(window);
    AnswerPrint(QStringLiteral("1"), true, false);

    window.Menu().print->trigger();
    window.Document().SetPath(QStringLiteral("/home/student/course 2/Tom & Jerry.mct"));
    window.Menu().print->trigger();

    ASSERT_EQ(Jobs(), 2);
    EXPECT_EQ(PdfTitle(PdfPath(0)).toStdString(), "Zelkor");
    EXPECT_EQ(PdfTitle(PdfPath(1)).toStdString(), "Zelkor - Tom & Jerry.mct");
}

}  // namespace
}  // namespace zelkor::testing
