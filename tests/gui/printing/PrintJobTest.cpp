// The printed pages read back from PDF files: page order over the copies,
// where the report, the plate list and the diagram stand, colour or black,
// the paper check, a failing device, and the print command around the
// dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "core/Calculation.h"
#include "core/ReportTables.h"
#include "core/VleModel.h"
#include "gui/printing/PrintDialog.h"
#include "gui/printing/PrintJob.h"
#include "gui/widgets/PictureButton.h"
#include "support/FakeInteraction.h"
#include "support/ImageChecks.h"
#include "support/PdfPages.h"

namespace zelkor {
namespace {

using testing::PdfPage;
using testing::PdfWord;

// The test sheet: A4 with the printable area 8 mm from the left edge and
// 6 mm from the top, 196 x 286 mm.
constexpr double kLeftMargin = 8;
constexpr double kTopMargin = 6;
// Right margin 6 mm and bottom margin 5 mm complete the sheet: 210 - 8 - 6 = 196 mm across and 297
// - 6 - 5 = 286 mm down.
const QMarginsF kMargins(kLeftMargin, kTopMargin, 6, 5);

// Positions are compared with the words' boxes that pdftotext reports.
constexpr double kTolerance = 0.15;  // mm

// The start-up problem, calculated, with everything the pages print.
struct Problem {
    // Filled by Calculate; the report, the plate table and the diagram callback all read from it.
    CalculationOutcome outcome;
    // Built only in table mode; the calculation settings point at it, so it must live as long as
    // the Problem.
    LookupTables lookup;
    DiagramTexts texts;
    PrintedPages pages;
    // Counts calls of the drawDiagram callback, one per printed plates page, so tests can check
    // how many copies drew the diagram and that refused jobs drew none.
    int diagramsDrawn = 0;
    // One entry per diagram drawn, in drawing order: the blackAndWhite flag the print job put in
    // the target.
    std::vector<bool> blackAndWhiteSeen;
};

// Returned on the heap so that the addresses stored inside it, the lookup pointer in the settings
// and the `self` captured by the callback, stay valid however the unique_ptr is moved.
std::unique_ptr<Problem> StartupProblem(Language language, const char* efficiency = "1",
                                        bool tableMode = false) {
    auto problem = std::make_unique<Problem>();
    // The seven input boxes as text; only the last, the efficiency, varies between tests.
    const CalculationInputs inputs{"2", "0.5", "0.46", "0.85", "0.17", "3", efficiency};
    VleTable table = VleTable::StartupTable();
    // Also printed as lastTableRow, so the report reads the same limit the calculation used.
    table.lastRow = 20;
    CalculationSettings settings;
    settings.language = language;
    // In table mode the lookup tables are built first, because the settings keep a pointer to them
    // for Calculate.
    if (tableMode) {
        BuildLookupTables(table, problem->lookup);
        settings.tableMode = true;
        settings.lookup = &problem->lookup;
    }
    Calculate(inputs, settings, problem->outcome);
    // EXPECT rather than ASSERT: ASSERT needs a void function, and this one returns a value; the
    // outcome's message is streamed to say why a calculation stopped early.
    EXPECT_EQ(problem->outcome.progress, CalculationProgress::Completed)
        << problem->outcome.message;

    // The report page is filled from the same inputs and outcome the calculation used, so printed
    // values match the calculation.
    PrintReportInputs& report = problem->pages.report;
    report.language = language;
    report.moreVolatileName = "Benzene";
    report.lessVolatileName = "Toluene";
    report.boxes = inputs;
    report.results = problem->outcome.texts;
    report.platesAtUnitEfficiency = problem->outcome.platesAtFullEfficiency;
    report.tableMode = tableMode;
    report.lastTableRow = table.lastRow;
    report.equilibriumTable = problem->outcome.tables.equilibriumTableText;
    problem->pages.plateTable = problem->outcome.tables.plateTableText;

    problem->texts.language = settings.language;
    problem->texts.xAxisTitle = QStringLiteral("x (Benzene)");
    problem->texts.yAxisTitle = QStringLiteral("y (Benzene)");
    // The callback lives inside the Problem it records into, so it captures a raw pointer rather
    // than owning anything; it is valid only while the returned Problem lives.
    Problem* self = problem.get();
    // The print job calls this for each plates page; it records the call and the colour flag
    // before drawing the real diagram.
    problem->pages.drawDiagram = [self](QPainter& painter, const DiagramTarget& target) {
        ++self->diagramsDrawn;
        self->blackAndWhiteSeen.push_back(target.blackAndWhite);
        DrawDiagram(painter, target, self->outcome, self->texts);
    };
    return problem;
}

// Which of the two pages a printed sheet is: 1 for the report, 2 for the
// plates and diagram, 0 for anything else.
int PageKind(const PdfPage& page) {
    const bool title =
        !page.LineAt(kTopMargin + 10).isEmpty() && page.Has(QStringLiteral("method"));
    // A plates page has the list heading exactly 200 mm into the printable area.
    const bool plates =
        page.LineAt(kTopMargin + 200) == QStringLiteral("Theoretical stages. From top to bottom:");
    // A page that shows both signs, or neither, counts as 0, so a page mixing report and plates
    // makes the order comparison fail.
    if (title && !plates) return 1;
    if (plates && !title) return 2;
    return 0;
}

// Kinds in the order the PDF holds the pages, ready to compare with a row's expected order.
std::vector<int> PageKinds(const std::vector<PdfPage>& pages) {
    std::vector<int> kinds;
    for (const PdfPage& page : pages) kinds.push_back(PageKind(page));
    return kinds;
}

// Tops (mm from the printable area) of the words `text` on `page`.
std::vector<double> TopsOf(const PdfPage& page, const QString& text) {
    std::vector<double> tops;
    // The word boxes are measured from the sheet's top edge, so subtracting the top margin gives
    // printable-area millimetres.
    for (const PdfWord& word : page.Find(text)) tops.push_back(word.top - kTopMargin);
    return tops;
}

class PrintJobTest : public ::testing::Test {
  protected:
    // Every printer writes into this folder, so a test cannot run without it.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    // A printer that writes `name` in the test folder on the test sheet.
    std::unique_ptr<QPrinter> PdfPrinter(const QString& name, const QMarginsF& margins = kMargins) {
        // High resolution gives the rendered PDF enough detail for the pixel checks of the frame
        // lines.
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        // Files go into the temporary folder and disappear with it when the fixture ends.
        printer->setOutputFileName(folder_.filePath(name));
        // The printable area is the A4 sheet minus `margins`; the paper-check tests shrink it by
        // passing other margins.
        printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins,
                                           QPageLayout::Millimeter));
        return printer;
    }

    QString PathOf(const QString& name) const { return folder_.filePath(name); }

    QTemporaryDir folder_;
    // Records each message box shown and answers it from messageAnswers; with no answer queued, an
    // unexpected box is noticed by the fake.
    testing::FakeInteraction interaction_;
};

// ---------------------------------------------------------------------------
// Copies

struct OrderRow {
    const char* name;
    bool collate;
    std::vector<int> pages;
};

// Lets gtest name a row by its name in failure output instead of dumping its bytes.
void PrintTo(const OrderRow& row, std::ostream* out) { *out << row.name; }

class PageOrderTest : public PrintJobTest, public ::testing::WithParamInterface<OrderRow> {};

TEST_P(PageOrderTest, ThreeCopiesFormOneDocument) {
    const OrderRow& row = GetParam();
    auto problem = StartupProblem(Language::English);
    auto printer = PdfPrinter(QStringLiteral("copies.pdf"));
    // Three copies, no black-and-white; PrintCopies must put every copy into the one PDF file.
    ASSERT_EQ(PrintCopies(interaction_, *printer, 3, row.collate, false, problem->pages),
              PrintResult::Printed);
    EXPECT_EQ(PageKinds(testing::ReadPdfPages(PathOf(QStringLiteral("copies.pdf")))), row.pages);
    // Every page 2 draws its diagram afresh.
    EXPECT_EQ(problem->diagramsDrawn, 3);
}

// Collated prints each copy whole (1, 2) three times; uncollated prints every page 1 first, then
// every page 2.
INSTANTIATE_TEST_SUITE_P(PrintJob, PageOrderTest,
                         ::testing::Values(OrderRow{"Collated", true, {1, 2, 1, 2, 1, 2}},
                                           OrderRow{"Uncollated", false, {1, 1, 1, 2, 2, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Page 1

struct ReportRow {
    const char* name;
    Language language;
    const char* efficiency;
    bool tableMode;
    std::vector<double> nptTops;  // mm: where the plate counts stand
};

void PrintTo(const ReportRow& row, std::ostream* out) { *out << row.name; }

class ReportPageTest : public PrintJobTest, public ::testing::WithParamInterface<ReportRow> {};

// Checks the title line, where the first body word stands, and where each plate count stands on
// page 1.
TEST_P(ReportPageTest, LinesStandFourMillimetresApartFrom18) {
    const ReportRow& row = GetParam();
    auto problem = StartupProblem(row.language, row.efficiency, row.tableMode);
    auto printer = PdfPrinter(QStringLiteral("report.pdf"));
    ASSERT_EQ(PrintCopies(interaction_, *printer, 1, true, false, problem->pages),
              PrintResult::Printed);
    const std::vector<PdfPage> pages = testing::ReadPdfPages(PathOf(QStringLiteral("report.pdf")));
    // One copy makes exactly two pages: the report and the plates page.
    ASSERT_EQ(pages.size(), 2u);
    const PdfPage& page = pages[0];

    // pdftotext joins words with single blanks, so the expected title is simplified the same way
    // before comparing.
    EXPECT_EQ(page.LineAt(kTopMargin + 10),
              QString::fromStdString(PrintTitle(row.language)).simplified());
    const std::vector<PdfWord> first =
        page.Find(row.language == Language::Spanish ? QStringLiteral("Destilación")
                                                    : QStringLiteral("Distillation"));
    ASSERT_EQ(first.size(), 1u);
    // The first body word stands 10 mm from the left of the printable area and 18 mm down.
    EXPECT_NEAR(first[0].left - kLeftMargin, 10, kTolerance);
    EXPECT_NEAR(first[0].top - kTopMargin, 18, kTolerance);

    const std::vector<double> tops = TopsOf(page, QStringLiteral("NPT"));
    // The number of plate counts depends on the case: one at efficiency 1, a second at efficiency
    // 0.7, and one lower down in table mode.
    ASSERT_EQ(tops.size(), row.nptTops.size());
    for (std::size_t i = 0; i < tops.size(); ++i) EXPECT_NEAR(tops[i], row.nptTops[i], kTolerance);
}

// Spanish with efficiency 0.7 prints two plate counts, 12 mm apart; table mode pushes the single
// count down to 226 mm.
INSTANTIATE_TEST_SUITE_P(
    PrintJob, ReportPageTest,
    ::testing::Values(
        ReportRow{"EnglishEfficiencyOne", Language::English, "1", false, {190}},
        ReportRow{"SpanishEfficiencyPointSeven", Language::Spanish, "0.7", false, {190, 202}},
        ReportRow{"TableMode", Language::English, "1", true, {226}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Page 2

// Pixel of a page rendered at 10 pixels per millimetre.
int Pixels(double millimetres) { return static_cast<int>(std::lround(millimetres * 10)); }

// Share of dark pixels on a horizontal or vertical line of the image, from
// `from` to `to` (pixels along the line), at `across`.
double DarkShare(const QImage& image, bool vertical, int across, int from, int to) {
    // Counts dark pixels along the line; `from` and `to` are both included, so `to` must not be
    // below `from`.
    int dark = 0;
    for (int along = from; along <= to; ++along) {
        const QColor pixel =
            vertical ? image.pixelColor(across, along) : image.pixelColor(along, across);
        // QColor lightness runs from 0 to 255, so below 128 is the darker half.
        if (pixel.lightness() < 128) ++dark;
    }
    // Inclusive range: from 165 to 1955 covers 1791 pixels.
    return static_cast<double>(dark) / (to - from + 1);
}

TEST_F(PrintJobTest, PlatesPageHoldsHeadingListAndDiagramFrame) {
    auto problem = StartupProblem(Language::English);
    auto printer = PdfPrinter(QStringLiteral("plates.pdf"));
    ASSERT_EQ(PrintCopies(interaction_, *printer, 1, true, false, problem->pages),
              PrintResult::Printed);
    const QString path = PathOf(QStringLiteral("plates.pdf"));
    const std::vector<PdfPage> pages = testing::ReadPdfPages(path);
    ASSERT_EQ(pages.size(), 2u);
    // The second page holds the plate list and the diagram.
    const PdfPage& page = pages[1];

    EXPECT_EQ(page.LineAt(kTopMargin + 200),
              QStringLiteral("Theoretical stages. From top to bottom:"));
    // The column heading stands one line below the list heading, 5 mm lower.
    EXPECT_EQ(page.LineAt(kTopMargin + 205), QStringLiteral("x y"));
    // Rows follow every 4 mm, top of the column first.
    EXPECT_EQ(page.LineAt(kTopMargin + 209), QStringLiteral("0.8500 0.8500"));
    EXPECT_EQ(page.LineAt(kTopMargin + 213), QStringLiteral("0.7391 0.7668"));
    // 9 rows for the 17 staircase points: the last at 205 + 4 * 9 mm.
    EXPECT_EQ(page.LineAt(kTopMargin + 241), QStringLiteral("0.1334 0.1159"));
    // Nothing after the ninth row: the list stops where the staircase does.
    EXPECT_EQ(page.LineAt(kTopMargin + 245), QString());
    EXPECT_NEAR(page.Find(QStringLiteral("Theoretical"))[0].left - kLeftMargin, 10, kTolerance);

    // The frame: solid lines at 10 and 190 mm both ways, none 1 mm beside.
    const QImage image = testing::RenderPdfPage(path, 2, 254);  // 10 pixels per mm
    // 254 dots per inch over 25.4 mm per inch gives the 10 pixels per millimetre that Pixels
    // assumes; a null image means the page could not be rendered.
    ASSERT_FALSE(image.isNull());
    // Share of dark pixels along a vertical or horizontal line at `at` mm,
    // over the plot's span of 10.5 to 189.5 mm.
    const auto lineShare = [&](bool vertical, double at) {
        // Example: a vertical line at 10 mm lies at 10 + 8 = 18 mm on the sheet, pixel column 180,
        // scanned from 6 + 10.5 = 16.5 mm to 6 + 189.5 = 195.5 mm, pixels 165 to 1955.
        const double sheetAt = at + (vertical ? kLeftMargin : kTopMargin);
        const double spanStart = vertical ? kTopMargin : kLeftMargin;
        // The span stops 0.5 mm short of each frame corner, so the crossing lines do not count
        // towards a share.
        return DarkShare(image, vertical, Pixels(sheetAt), Pixels(spanStart + 10.5),
                         Pixels(spanStart + 189.5));
    };
    // Four frame lines: left and right (vertical), top and bottom (horizontal).
    for (const bool vertical : {true, false}) {
        for (const double at : {10.0, 190.0}) {
            // An exact 1.0 is possible because the share is a count over a count: every pixel on
            // the span must be dark.
            EXPECT_EQ(lineShare(vertical, at), 1.0) << "frame line at " << at;
            // One millimetre beside each line must be mostly light, so a thick band or a shifted
            // frame fails.
            EXPECT_LT(lineShare(vertical, at - 1), 0.5) << "line at " << at - 1;
            EXPECT_LT(lineShare(vertical, at + 1), 0.5) << "line at " << at + 1;
        }
    }
}

// Prints the same Problem twice, colour first, so the draw flags can be checked in order.
TEST_F(PrintJobTest, BlackAndWhiteDrawsTheDiagramInBlackOnly) {
    auto problem = StartupProblem(Language::English);
    for (const bool blackAndWhite : {false, true}) {
        const QString name =
            blackAndWhite ? QStringLiteral("black.pdf") : QStringLiteral("colour.pdf");
        auto printer = PdfPrinter(name);
        ASSERT_EQ(PrintCopies(interaction_, *printer, 1, true, blackAndWhite, problem->pages),
                  PrintResult::Printed);
        // 50 dpi is enough to count coloured pixels.
        const QImage image = testing::RenderPdfPage(PathOf(name), 2, 50);
        ASSERT_FALSE(image.isNull());
        // Black-and-white output must contain no coloured pixel at all; the colour print must
        // contain well over 200.
        if (blackAndWhite)
            EXPECT_EQ(testing::ColouredPixels(image), 0);
        else
            EXPECT_GT(testing::ColouredPixels(image), 200);
    }
    // Shows the flag passed to PrintCopies reaches the diagram drawing through the target, once
    // per print.
    EXPECT_EQ(problem->blackAndWhiteSeen, (std::vector<bool>{false, true}));
}

// ---------------------------------------------------------------------------
// Paper check and device failure

struct PaperRow {
    const char* name;
    Language language;
    // Margins on A4; the printable area must reach 190 x 260 mm to print.
    QMarginsF margins;  // mm, on A4
    const char* message;
};

void PrintTo(const PaperRow& row, std::ostream* out) { *out << row.name; }

class PaperCheckTest : public PrintJobTest, public ::testing::WithParamInterface<PaperRow> {};

// The paper check runs before the job starts: one error box, no file, no diagram.
TEST_P(PaperCheckTest, RefusesASmallPrintableAreaBeforeStarting) {
    const PaperRow& row = GetParam();
    auto problem = StartupProblem(row.language);
    auto printer = PdfPrinter(QStringLiteral("small.pdf"), row.margins);
    // Answers the single error box the check shows.
    interaction_.messageAnswers.push_back(MessageAnswer::Ok);
    EXPECT_EQ(PrintCopies(interaction_, *printer, 2, true, false, problem->pages),
              PrintResult::PaperTooSmall);
    ASSERT_EQ(interaction_.messages.size(), 1u);
    EXPECT_EQ(interaction_.messages[0].text, QString::fromUtf8(row.message));
    EXPECT_EQ(interaction_.messages[0].title, QStringLiteral("Error"));
    EXPECT_EQ(interaction_.messages[0].icon, MessageIcon::Exclamation);
    // No PDF was started, so the refusal happens before the printer opens its output.
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("small.pdf"))));
    // Nothing was drawn either.
    EXPECT_EQ(problem->diagramsDrawn, 0);
}

// 210 - 25 = 185 mm across is below 190; 297 - 42 = 255 mm down is below 260; the message follows
// the language.
INSTANTIATE_TEST_SUITE_P(
    PrintJob, PaperCheckTest,
    ::testing::Values(PaperRow{"Width185", Language::English, QMarginsF(12.5, 5, 12.5, 5),
                               "ERROR: Paper size too small."},
                      PaperRow{"Height255Spanish", Language::Spanish, QMarginsF(5, 21, 5, 21),
                               "ERROR: El tamaño del papel de la impresora es demasiado pequeño."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintJobTest, ExactlyTheSmallestAreaPrints) {
    auto problem = StartupProblem(Language::English);
    // 210 - 20 = 190 mm across, 297 - 37 = 260 mm down.
    auto printer = PdfPrinter(QStringLiteral("fits.pdf"), QMarginsF(10, 20, 10, 17));
    // The limits themselves are accepted: 190 mm and 260 mm pass the check.
    EXPECT_EQ(PrintCopies(interaction_, *printer, 1, true, false, problem->pages),
              PrintResult::Printed);
    EXPECT_EQ(testing::ReadPdfPages(PathOf(QStringLiteral("fits.pdf"))).size(), 2u);
}

TEST_F(PrintJobTest, DeviceThatCannotStartEndsTheJobWithoutMessage) {
    auto problem = StartupProblem(Language::English);
    // The subfolder does not exist, so the PDF printer cannot open its output file.
    auto printer = PdfPrinter(QStringLiteral("missing-folder/out.pdf"));
    // A device that fails to start gives DeviceFailed, shows no message and draws no diagram.
    EXPECT_EQ(PrintCopies(interaction_, *printer, 2, true, false, problem->pages),
              PrintResult::DeviceFailed);
    EXPECT_TRUE(interaction_.messages.empty());
    EXPECT_EQ(problem->diagramsDrawn, 0);
}

// ---------------------------------------------------------------------------
// The print command

const PrinterList kTwoPrinters{{QStringLiteral("Laser"), QStringLiteral("Inkjet")},
                               QStringLiteral("Laser")};

// Neither case reaches the dialog: an empty printer list ends with NoPrinter, and a calculation
// error (fourth argument true) ends with CalculationError.
TEST_F(PrintJobTest, CommandDoesNothingWithoutPrinterOrWithCalculationError) {
    auto problem = StartupProblem(Language::English);
    auto printer = PdfPrinter(QStringLiteral("none.pdf"));
    // No modal handler: a dialog would fail the test.
    EXPECT_EQ(RunPrintCommand(interaction_, *printer, PrinterList{}, false, problem->pages),
              PrintResult::NoPrinter);
    EXPECT_EQ(RunPrintCommand(interaction_, *printer, kTwoPrinters, true, problem->pages),
              PrintResult::CalculationError);
    // Neither case printed anything.
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("none.pdf"))));
}

TEST_F(PrintJobTest, CancelPrintsNothingButKeepsTheChosenPrinter) {
    auto problem = StartupProblem(Language::English);
    auto printer = PdfPrinter(QStringLiteral("cancel.pdf"));
    // Stands in for the dialog's modal loop: chooses the second printer, Inkjet, then cancels, and
    // returns the result Cancel set.
    interaction_.modalHandler = [](QDialog& dialog) {
        auto& print = dynamic_cast<PrintDialog&>(dialog);
        print.PrinterBox()->setCurrentIndex(1);
        print.Cancel();
        return dialog.result();
    };
    // Collects what the command hands to its store callback, the seventh argument.
    std::vector<PrintChoice> stored;
    EXPECT_EQ(RunPrintCommand(interaction_, *printer, kTwoPrinters, false, problem->pages, nullptr,
                              [&](const PrintChoice& choice) { stored.push_back(choice); }),
              PrintResult::Cancelled);
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("cancel.pdf"))));
    ASSERT_EQ(stored.size(), 1u);
    // Cancelling still hands back a choice: not accepted, but with the printer picked in the box.
    EXPECT_FALSE(stored[0].accepted);
    EXPECT_EQ(stored[0].printerName, QStringLiteral("Inkjet"));
}

TEST_F(PrintJobTest, AcceptedDialogPrintsItsCopies) {
    auto problem = StartupProblem(Language::English);
    auto printer = PdfPrinter(QStringLiteral("accepted.pdf"));
    // Two copies, uncollated, then Print, as a user would fill the dialog.
    interaction_.modalHandler = [](QDialog& dialog) {
        auto& print = dynamic_cast<PrintDialog&>(dialog);
        print.CopiesBox()->setText(QStringLiteral("2"));
        print.CollateBox()->setChecked(false);
        print.Print();
        return dialog.result();
    };
    EXPECT_EQ(RunPrintCommand(interaction_, *printer, kTwoPrinters, false, problem->pages),
              PrintResult::Printed);
    // Two uncollated copies give both report pages first, then both plates pages.
    EXPECT_EQ(PageKinds(testing::ReadPdfPages(PathOf(QStringLiteral("accepted.pdf")))),
              (std::vector<int>{1, 1, 2, 2}));
    // The file printer keeps writing its file.
    EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
}

}  // namespace
}  // namespace zelkor
