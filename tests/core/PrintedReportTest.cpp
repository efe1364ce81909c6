// Tests of the printout's texts and rules: the page-1 report in both
// languages and every line form, the page line loop, the paper check, the
// page order over the copies and the whole-number reading of the copies box.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/PrintedReport.h"

namespace zelkor {
namespace {

// The start-up problem with its result boxes, as the main window holds them.
PrintReportInputs StartupReport(Language language) {
    // Fills every input the report reads; each test below changes only the fields it is about, so
    // any other difference in the text shows up as a failure.
    PrintReportInputs in;
    in.language = language;
    in.decimalSymbol = ".";
    in.moreVolatileName = "Benzene";
    in.lessVolatileName = "Toluene";
    // The boxes run alpha, q, feed, distillate, bottoms, reflux ratio and efficiency, as the
    // expected English report shows them: Alpha = 2, q = 0.5, Zf = 0.46, Xd = 0.85, Xb = 0.17, R =
    // 3, E = 1.
    in.boxes = {"2", "0.5", "0.46", "0.85", "0.17", "3", "1"};
    // Result texts are printed exactly as given, so the equations keep their decimal points even
    // in the Spanish report that uses a comma.
    in.results.rmin = "1.7882";
    in.results.qLineEquation = "y = -x + 0.92";
    in.results.enrichingLineEquation = "y = 0.75x + 0.2125";
    in.results.exhaustingLineEquation = "y = 1.4756x - 0.080854";
    in.results.qPoint = "xq = 0.40429;   yq = 0.51571";
    in.results.pinchPoint = "xm = 0.37478;   ym = 0.54522";
    in.results.feedPlate = "4.35";
    in.results.plateCount = "7.55";
    // The unit-efficiency count line is built from this number in the report's decimal symbol (the
    // Spanish test prints 7,55 from it), while plateCount gives the count at the typed efficiency.
    in.platesAtUnitEfficiency = 7.55;
    return in;
}

// Ends every line, the last included, with CR LF, so two trailing empty strings give the report's
// two closing empty lines.
std::string Joined(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

TEST(PrintedReportText, EnglishStartupReportLineByLine) {
    // The efficiency box is a bare 1, so the report stops after one plate count: 46 lines in all,
    // the last two empty.
    const std::string expected = Joined({
        "Distillation of a binary feed of Benzene - Toluene",
        "Mole fractions are the Benzene (most volatile component).",
        "",
        "Mole fractions:",
        "Feed:        Zf = 0.46",
        "Distillate:  Xd = 0.85",
        "Bottoms:     Xb = 0.17",
        "",
        "Parameter of thermal state of feed:",
        "q = 0.5",
        "",
        "Reflux ratio:",
        "R = L/D = 3",
        "",
        "Overall plate efficiency:",
        "E = 1",
        "",
        "VLE: Vapor-Liquid Equilibrium:",
        "Relative volatility:",
        "Alpha = 2",
        "",
        "q-Line:",
        "y = -x + 0.92",
        "",
        "Enriching operating line:",
        "y = 0.75x + 0.2125",
        "",
        "Exhausting operating line:",
        "y = 1.4756x - 0.080854",
        "",
        "Intersection of q-line and the operating lines:",
        "xq = 0.40429;   yq = 0.51571",
        "",
        "Intersection of q-line and the VLE curve:",
        "xm = 0.37478;   ym = 0.54522",
        "",
        "Minimum reflux ratio:",
        "Rmin = 1.7882",
        "",
        "Number of the feed plate (for overall plate efficiency = 1):",
        "NF = 4.35 (counting from the top)",
        "",
        "Number of Theoretical Plates (for overall plate efficiency = 1):",
        "NPT = 7.55 (with reboiler)",
        "",
        "",
    });
    EXPECT_EQ(PrintedReportText(StartupReport(Language::English)), expected);
}

TEST(PrintedReportText, SpanishReportWithSecondPlateCountAndCommaSymbol) {
    PrintReportInputs in = StartupReport(Language::Spanish);
    // A comma symbol and an efficiency other than 1 bring in what the English test leaves out: the
    // comma in the unit-efficiency count and a second count at the typed efficiency.
    in.decimalSymbol = ",";
    // Names are trimmed in the heading, so the blanks around Benceno do not appear; the title
    // keeps its own two blanks before "de".
    in.moreVolatileName = "  Benceno ";
    in.lessVolatileName = "Tolueno";
    // The efficiency line echoes the box with its blanks ("E =  0,7 "), while the headings that
    // name the efficiency use it trimmed.
    in.boxes = {"2", "0,5", "0,46", "0,85", "0,17", "3", " 0,7 "};
    // Plate number texts are trimmed before printing: NF = 6,21 and NPT = 10,79.
    in.results.feedPlate = " 6,21 ";
    in.results.plateCount = " 10,79";
    const std::string expected = Joined({
        "Destilación de mezcla binaria  de Benceno - Tolueno",
        "Fracciones molares referidas a Benceno (componente más volátil).",
        "",
        "Fracciones molares de las corrientes:",
        "Alimentación: Zf = 0,46",
        "Destilado:    Xd = 0,85",
        "Fondos:       Xb = 0,17",
        "",
        "Parámetro de estado térmico de la alimentación:",
        "q= 0,5",
        "",
        "Relación de reflujo:",
        "R = L/D = 3",
        "",
        "Eficiencia global:",
        "E =  0,7 ",
        "",
        "Equilibrio líquido vapor:",
        "Volatilidad relativa:",
        "Alfa = 2",
        "",
        "Recta q:",
        "y = -x + 0.92",
        "",
        "Recta operativa de enriquecimiento:",
        "y = 0.75x + 0.2125",
        "",
        "Recta operativa de agotamiento:",
        "y = 1.4756x - 0.080854",
        "",
        "Punto de corte de la recta q y las rectas operativas:",
        "xq = 0.40429;   yq = 0.51571",
        "",
        "Punto de corte de la recta q y la curva de equilibrio:",
        "xm = 0.37478;   ym = 0.54522",
        "",
        "Relación de reflujo mínima",
        "Rmin = 1.7882",
        "",
        "Número del plato de entrada de la alimentación (eficiencia de 0,7):",
        "NF = 6,21 (contando desde arriba)",
        "",
        "Número TOTAL de platos teóricos (eficiencia de 1):",
        "NPT = 7,55 (contando el rehervidor)",
        "",
        "Número TOTAL de platos teóricos (eficiencia de 0,7):",
        "NPT = 10,79 (contando el rehervidor)",
        "",
        "",
    });
    EXPECT_EQ(PrintedReportText(in), expected);
}

// The lines of a report, by number counted from 1, as page 1 prints them.
std::vector<std::string> ReportLines(const PrintReportInputs& in) {
    return PrintedLines(PrintedReportText(in));
}

// One heading case: the two component names and the first two report lines expected with them.
struct NamelessRow {
    const char* name;
    Language language;
    const char* moreVolatile;
    const char* lessVolatile;
    const char* line1;
    const char* line2;
};

// Lets gtest name a failing case by its row name instead of printing the row's raw bytes.
void PrintTo(const NamelessRow& row, std::ostream* out) { *out << row.name; }

class NamelessHeading : public ::testing::TestWithParam<NamelessRow> {};

TEST_P(NamelessHeading, TakesTheNamelessForms) {
    const NamelessRow& row = GetParam();
    PrintReportInputs in = StartupReport(row.language);
    in.moreVolatileName = row.moreVolatile;
    in.lessVolatileName = row.lessVolatile;
    // An empty or blank name on either side gives both lines their nameless forms, even when the
    // other name is given, as the first two cases show.
    const std::vector<std::string> lines = ReportLines(in);
    // Guards the two indexed reads below, so a report that is too short fails here instead of
    // reading past the end.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], row.line1);
    EXPECT_EQ(lines[1], row.line2);
}

INSTANTIATE_TEST_SUITE_P(
    PrintedReportText, NamelessHeading,
    ::testing::Values(NamelessRow{"EnglishLessVolatileEmpty", Language::English, "Benzene", "",
                                  "Distillation of a binary feed",
                                  "Mole fractions are the most volatile component."},
                      NamelessRow{"EnglishMoreVolatileBlanks", Language::English, "   ", "Toluene",
                                  "Distillation of a binary feed",
                                  "Mole fractions are the most volatile component."},
                      NamelessRow{"SpanishBothEmpty", Language::Spanish, "", "",
                                  "Destilación de mezcla binaria ",
                                  "Fracciones molares referidas al componente más volátil."},
                      // Anything but Spanish takes the English texts.
                      NamelessRow{"GermanReadsEnglish", Language::German, "", "Toluene",
                                  "Distillation of a binary feed",
                                  "Mole fractions are the most volatile component."}),
    [](const auto& info) { return std::string(info.param.name); });

struct EfficiencyRow {
    const char* name;
    const char* efficiency;
    bool secondCount;     // lines 46 to 48 are present
    const char* trimmed;  // the efficiency as the headings write it
};

void PrintTo(const EfficiencyRow& row, std::ostream* out) { *out << row.name; }

class EfficiencyText : public ::testing::TestWithParam<EfficiencyRow> {};

// The test compares texts, so only a bare "1" (blanks aside) leaves out the
// count at the typed efficiency.
TEST_P(EfficiencyText, DecidesTheSecondPlateCount) {
    const EfficiencyRow& row = GetParam();
    PrintReportInputs in = StartupReport(Language::English);
    in.boxes.efficiency = row.efficiency;
    const std::vector<std::string> lines = ReportLines(in);
    // 45 report lines, the second count's 3, and the final empty line.
    ASSERT_EQ(lines.size(), row.secondCount ? 49u : 46u);
    // Index 43 is the 44th line; the unit-efficiency count stays there whether or not the second
    // count follows.
    EXPECT_EQ(lines[43], "NPT = 7.55 (with reboiler)");
    if (row.secondCount) {
        // The heading uses the efficiency trimmed but otherwise as typed, so 1.0 and 1,00 are
        // written unchanged and are not read as one.
        EXPECT_EQ(lines[45], "Number of Theoretical Plates (for overall plate efficiency = " +
                                 std::string(row.trimmed) + "):");
        // The startup plateCount is also 7.55, so the second count repeats the first value here.
        EXPECT_EQ(lines[46], "NPT = 7.55 (with reboiler)");
    }
}

INSTANTIATE_TEST_SUITE_P(PrintedReportText, EfficiencyText,
                         ::testing::Values(EfficiencyRow{"One", "1", false, "1"},
                                           EfficiencyRow{"OneBetweenBlanks", "  1 ", false, "1"},
                                           EfficiencyRow{"OnePointZero", "1.0", true, "1.0"},
                                           EfficiencyRow{"OneCommaZeroZero", "1,00", true, "1,00"},
                                           EfficiencyRow{"PointSeven", " 0.7", true, "0.7"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintedReportText, TableModeListsTheTableInPlaceOfTheVolatility) {
    PrintReportInputs in = StartupReport(Language::English);
    in.tableMode = true;
    // A non-zero last row lets the table print; the next test, with 0, prints none.
    in.lastTableRow = 20;
    // Each table line is copied into the report; the header and ten rows replace the volatility
    // heading and Alpha line, so 46 - 2 + 11 gives the 55 lines below.
    in.equilibriumTable = "   x        y           x        y\r\n";
    for (int row = 0; row < 10; ++row) in.equilibriumTable += "row\r\n";
    const std::vector<std::string> lines = ReportLines(in);
    ASSERT_EQ(lines.size(), 55u);
    EXPECT_EQ(lines[17], "VLE: Vapor-Liquid Equilibrium:");
    EXPECT_EQ(lines[18], "   x        y           x        y");
    EXPECT_EQ(lines[28], "row");
    EXPECT_EQ(lines[29], "");
    EXPECT_EQ(lines[30], "q-Line:");
    // The NPT line moves from line 44 to line 53: 18 + 4 * 52 = 226 mm.
    EXPECT_EQ(lines[52], "NPT = 7.55 (with reboiler)");
}

TEST(PrintedReportText, TableModeWithoutAcceptedTableListsNeither) {
    PrintReportInputs in = StartupReport(Language::Spanish);
    in.tableMode = true;
    in.lastTableRow = 0;
    in.equilibriumTable = "never printed\r\n";
    const std::vector<std::string> lines = ReportLines(in);
    // With last row 0 the table text is ignored, and the volatility lines go along with the empty
    // line after them: 46 - 3 = 43 lines, and the q-line heading follows the equilibrium heading
    // directly.
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(lines[17], "Equilibrio líquido vapor:");
    EXPECT_EQ(lines[18], "Recta q:");
}

// ---------------------------------------------------------------------------
// The page line loop

struct LinesRow {
    const char* name;
    const char* text;
    std::vector<std::string> expected;
};

void PrintTo(const LinesRow& row, std::ostream* out) { *out << row.name; }

class PageLines : public ::testing::TestWithParam<LinesRow> {};

// A piece is printed only when a CR LF ends it, so a rest without one is dropped, a bare LF stays
// inside its line, and empty or blank-only text prints nothing.
TEST_P(PageLines, PrintsEveryPieceBeforeACrLf) {
    EXPECT_EQ(PrintedLines(GetParam().text), GetParam().expected);
}

// Consecutive CR LF pairs give empty lines in their places, which is how the report's blank
// separators reach the page.
INSTANTIATE_TEST_SUITE_P(
    PrintedLines, PageLines,
    ::testing::Values(LinesRow{"Empty", "", {}}, LinesRow{"OnlyBlanks", "   ", {}},
                      LinesRow{"TwoLines", "a\r\nb\r\n", {"a", "b"}},
                      LinesRow{
                          "EmptyLinesKeepTheirPlace", "a\r\n\r\n\r\nb\r\n", {"a", "", "", "b"}},
                      LinesRow{"TrailingEmptyLinePrinted", "a\r\n\r\n", {"a", ""}},
                      LinesRow{"RestWithoutLineEndDropped", "a\r\nrest", {"a"}},
                      LinesRow{"BlankRestEndsTheLoop", "a\r\n   ", {"a"}},
                      LinesRow{"BlankLineBeforeMoreTextPrinted", "  \r\nb\r\n", {"  ", "b"}},
                      LinesRow{"BareLineFeedStaysInTheLine", "a\nb\r\n", {"a\nb"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Paper check and page order

struct PaperRow {
    const char* name;
    double width;   // mm
    double height;  // mm
    bool fits;
};

void PrintTo(const PaperRow& row, std::ostream* out) { *out << row.name; }

class PaperCheck : public ::testing::TestWithParam<PaperRow> {};

// The paper must be at least 190 mm wide and 260 mm high, both limits inclusive; width and height
// are not swapped, so landscape A4, 210 mm high, fails.
TEST_P(PaperCheck, AsksFor190By260) {
    EXPECT_EQ(PaperLargeEnough(GetParam().width, GetParam().height), GetParam().fits);
}

INSTANTIATE_TEST_SUITE_P(PrintedReport, PaperCheck,
                         ::testing::Values(PaperRow{"A4", 210, 297, true},
                                           PaperRow{"Letter", 215.9, 279.4, true},
                                           PaperRow{"ExactlyTheMinimum", 190, 260, true},
                                           PaperRow{"Narrow185", 185, 297, false},
                                           PaperRow{"Low255", 210, 255, false},
                                           PaperRow{"JustNarrower", 189.99, 297, false},
                                           PaperRow{"Landscape", 297, 210, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OrderRow {
    const char* name;
    int copies;
    bool collate;
    std::vector<int> expected;
};

void PrintTo(const OrderRow& row, std::ostream* out) { *out << row.name; }

class CopyOrder : public ::testing::TestWithParam<OrderRow> {};

TEST_P(CopyOrder, GivesThePagesInPrintingOrder) {
    // Collated copies repeat pages 1 and 2 for each copy; uncollated ones give every page 1 before
    // any page 2; zero copies give no pages.
    EXPECT_EQ(PageOrder(GetParam().copies, GetParam().collate), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(PrintedReport, CopyOrder,
                         ::testing::Values(OrderRow{"OneCopyCollated", 1, true, {1, 2}},
                                           OrderRow{"OneCopyUncollated", 1, false, {1, 2}},
                                           OrderRow{"ThreeCollated", 3, true, {1, 2, 1, 2, 1, 2}},
                                           OrderRow{
                                               "ThreeUncollated", 3, false, {1, 1, 1, 2, 2, 2}},
                                           OrderRow{"NoCopies", 0, true, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintedReport, MostCopiesGiveTwoPagesEach) {
    // At the largest copy count there are two entries per copy, 3998 in all, so the count is 1999,
    // the figure the copies message names; uncollated, index 1998 is the last page 1 and index
    // 1999 the first page 2.
    const std::vector<int> order = PageOrder(kMaximumCopies, false);
    ASSERT_EQ(order.size(), 3998u);
    EXPECT_EQ(order[1998], 1);
    EXPECT_EQ(order[1999], 2);
}

TEST(PrintedReport, TextsInBothLanguages) {
    // Each text has one Spanish and one English form, chosen by the language argument.
    EXPECT_EQ(PrintTitle(Language::Spanish),
              "Número de platos teóricos por el método McCabe-Thiele");
    EXPECT_EQ(PrintTitle(Language::English),
              "Number of Theoretical Plates by McCabe-Thiele method");
    EXPECT_EQ(PlateListHeading(Language::Spanish),
              "Composición de los platos teóricos (de arriba a abajo):");
    EXPECT_EQ(PlateListHeading(Language::English), "Theoretical stages. From top to bottom:");
    EXPECT_EQ(PaperTooSmallMessage(Language::Spanish),
              "ERROR: El tamaño del papel de la impresora es demasiado pequeño.");
    EXPECT_EQ(PaperTooSmallMessage(Language::English), "ERROR: Paper size too small.");
    EXPECT_EQ(InvalidCopiesMessage(Language::Spanish),
              "El número de copias no es válido. Máximo 1999 copias.");
    EXPECT_EQ(InvalidCopiesMessage(Language::English),
              "The number of copies isn't valid. Max. 1999 copies.");
}

// ---------------------------------------------------------------------------
// Whole number of a text

struct WholeRow {
    const char* name;
    const char* text;
    std::optional<int> expected;
};

void PrintTo(const WholeRow& row, std::ostream* out) { *out << row.name; }

class WholeNumber : public ::testing::TestWithParam<WholeRow> {};

// Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4; empty or non-numeric text reads as 0, a
// leading blank and a minus sign are accepted, and no copies limit applies, so 5000 stays 5000.
TEST_P(WholeNumber, RoundsHalvesToEven) {
    EXPECT_EQ(WholeNumberOf(GetParam().text), GetParam().expected);
}

// Only values that cannot be held give no number: 3000000000 is past the int range and 1E999 past
// the double range.
INSTANTIATE_TEST_SUITE_P(
    PrintedReport, WholeNumber,
    ::testing::Values(WholeRow{"LeadingBlank", " 1", 1}, WholeRow{"Empty", "", 0},
                      WholeRow{"NoNumber", "abc", 0}, WholeRow{"TwoAndAHalf", "2.5", 2},
                      WholeRow{"ThreeAndAHalf", "3.5", 4}, WholeRow{"Negative", "-7", -7},
                      WholeRow{"AboveTheCopies", "5000", 5000},
                      WholeRow{"BeyondWholeNumbers", "3000000000", std::nullopt},
                      WholeRow{"BeyondDoubles", "1E999", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelkor
