/*
 * Tests the worked-solution report. A Calculate run on the input boxes fills a CalculationOutcome,
 * and ReportInputsFromCalculation combines it with the boxes and settings into ReportInputs.
 * BuildReportTexts turns those into the statement, the solutions and the answers in the report's
 * markup, and BuildReportDocument or ReportDocumentBytes frames them as document bytes. The
 * start-up documents are compared byte for byte with fixtures. The remaining tests pin single
 * rules: when no report is made, the efficiency sections, component names, table mode, a vertical
 * q line, file names and the folder message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/Calculation.h"
#include "core/WorkedSolutionReport.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

// The boxes as the program starts, with the decimal point or the comma.
CalculationInputs StartupBoxes(const std::string& symbol) {
    // The same seven start-up values in both forms; only the decimal mark differs.
    if (symbol == ",") return {"2", "0,5", "0,46", "0,85", "0,17", "3", "1"};
    return {"2", "0.5", "0.46", "0.85", "0.17", "3", "1"};
}

// The report inputs after the report's own calculation run.
ReportInputs ReportAfterCalculation(const CalculationInputs& boxes, const std::string& languageCode,
                                    const std::string& symbol, const std::string& more = "",
                                    const std::string& less = "") {
    CalculationSettings settings;
    // ParseLanguage takes the codes the tests pass, ENG and ESP.
    settings.language = ParseLanguage(languageCode);
    settings.decimalSymbol = symbol;
    CalculationOutcome outcome;
    Calculate(boxes, settings, outcome);
    // The picture name has the form ReportPictureFileName(123456) gives, as checked near the end.
    return ReportInputsFromCalculation(outcome, boxes, settings, more, less, -1,
                                       "mcth_temp123456.jpg");
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Reads the whole file as raw bytes; a missing file gives an empty string, which the callers
    // catch with ASSERT_FALSE(expected.empty()).
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct StartupDocumentCase {
    const char* name;
    const char* idioma;
    const char* symbol;
    const char* fixture;
};

class StartupDocument : public testing::TestWithParam<StartupDocumentCase> {};

// The whole document of the start-up design, byte for byte.
TEST_P(StartupDocument, MatchesTheFixture) {
    const StartupDocumentCase& c = GetParam();
    const ReportInputs inputs = ReportAfterCalculation(StartupBoxes(c.symbol), c.idioma, c.symbol);
    const std::optional<std::string> document = BuildReportDocument(inputs);
    ASSERT_TRUE(document.has_value());
    // The fixtures are the complete report documents, so any change to a heading, number format or
    // framing changes these bytes.
    const std::string expected = ReadBytes(fs::path(ZELKOR_TEST_DATA_DIR) / c.fixture);
    ASSERT_FALSE(expected.empty()) << c.fixture;
    EXPECT_EQ(*document, expected);
}

INSTANTIATE_TEST_SUITE_P(Report, StartupDocument,
                         testing::Values(StartupDocumentCase{"EnglishWithPoint", "ENG", ".",
                                                             "report_startup_english.lmq"},
                                         StartupDocumentCase{"SpanishWithComma", "ESP", ",",
                                                             "report_startup_spanish_comma.lmq"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportDocument, FramesTheFourBlocksWithTwoLineEndsBetweenAndNoneAfter) {
    const ReportTexts texts{"Enunciado: Número", "a", "b", "c"};
    // Each block is #TAG(text#TAG). Blocks are separated by \r\n\r\n with nothing after the last,
    // and the UTF-8 text is stored as Windows-1252, so the accented letter becomes a single byte.
    EXPECT_EQ(ReportDocumentBytes(texts, ","),
              "#DEC(,#DEC)\r\n\r\n#ENU(Enunciado: N\xFAmero#ENU)\r\n\r\n#SOL(a#SOL)\r\n\r\n"
              "#RS1(b#RS1)\r\n\r\n#RS2(c#RS2)");
    // The first block only carries the decimal symbol it was given.
    EXPECT_EQ(ReportDocumentBytes(texts, ".").substr(0, 11), "#DEC(.#DEC)");
}

TEST(ReportDocument, NothingWhileTheCalculationErrorShowsOrWithoutAReportLanguage) {
    ReportInputs inputs = ReportAfterCalculation(StartupBoxes("."), "ENG", ".");
    ASSERT_TRUE(BuildReportDocument(inputs).has_value());

    ReportInputs showing = inputs;
    // While the calculation error shows, neither texts nor a document are made, although the
    // inputs are otherwise the ones that just gave a document.
    showing.calculationErrorShowing = true;
    EXPECT_FALSE(BuildReportTexts(showing).has_value());
    EXPECT_FALSE(BuildReportDocument(showing).has_value());

    // Only English and Spanish have report texts, so German and Other give no document.
    for (Language language : {Language::German, Language::Other}) {
        ReportInputs other = inputs;
        other.language = language;
        EXPECT_FALSE(BuildReportDocument(other).has_value());
    }

    // A run that fails (R below Rmin) leaves stale result boxes: no report.
    CalculationInputs failing = StartupBoxes(".");
    failing.reflux = "1";
    EXPECT_FALSE(BuildReportDocument(ReportAfterCalculation(failing, "ENG", ".")).has_value());
}

struct EfficiencyCase {
    const char* name;
    const char* idioma;
    const char* efficiency;    // as typed in the box
    const char* expectedTail;  // short solution from the feed plate section on
};

class EfficiencySections : public testing::TestWithParam<EfficiencyCase> {};

// The count at efficiency 1 gets its own section only when the trimmed efficiency text is not
// exactly "1". "1.0" counts as different, so that section appears with 7.5471 next to the final
// 7.55. The feed plate heading repeats the text as typed.
TEST_P(EfficiencySections, PlateCountAtEfficiencyOneOnlyWhenTheTextIsNotOne) {
    const EfficiencyCase& c = GetParam();
    CalculationInputs boxes = StartupBoxes(".");
    boxes.efficiency = c.efficiency;
    const std::optional<ReportTexts> texts =
        BuildReportTexts(ReportAfterCalculation(boxes, c.idioma, "."));
    ASSERT_TRUE(texts.has_value());

    const std::string feedHeading =
        std::string(c.idioma) == "ESP" ? "Número del plato" : "Number of the feed plate";
    // The short and detailed solutions must end with the same text from the feed plate heading on.
    const auto shortTail = texts->shortSolution.find(feedHeading);
    ASSERT_NE(shortTail, std::string::npos);
    EXPECT_EQ(texts->shortSolution.substr(shortTail), c.expectedTail);
    // The detailed solution ends with the same sections.
    const auto detailedTail = texts->detailedSolution.find(feedHeading);
    ASSERT_NE(detailedTail, std::string::npos);
    EXPECT_EQ(texts->detailedSolution.substr(detailedTail), c.expectedTail);
    // The answers hold a), b) and c) and never the count at efficiency 1.
    const std::string& answers = texts->answers;
    EXPECT_EQ(answers.find("&+Ba)&-B "), 0u);
    EXPECT_NE(answers.find("&+Bb)&-B "), std::string::npos);
    const auto lastItem = answers.find("&+Bc)&-B ");
    ASSERT_NE(lastItem, std::string::npos);
    // find and rfind agree only when NPT occurs at most once, and the next check requires it to
    // occur.
    EXPECT_EQ(answers.find("NPT"), answers.rfind("NPT"));
    EXPECT_GT(answers.find("NPT"), lastItem);
}

INSTANTIATE_TEST_SUITE_P(
    Report, EfficiencySections,
    testing::Values(
        EfficiencyCase{"TypedOne", "ENG", "1",
                       "Number of the feed plate (for overall plate efficiency = 1):&LF"
                       "    &+INF&-I = 4&.35 (counting from the top)&LF&LF"
                       "Number of Theoretical Plates (for overall plate efficiency = 1):&LF"
                       "    &+INPT&-I = 7&.55 (with reboiler)&LF"},
        EfficiencyCase{"OneWithBlanksIsTrimmed", "ENG", " 1 ",
                       "Number of the feed plate (for overall plate efficiency = 1):&LF"
                       "    &+INF&-I = 4&.35 (counting from the top)&LF&LF"
                       "Number of Theoretical Plates (for overall plate efficiency = 1):&LF"
                       "    &+INPT&-I = 7&.55 (with reboiler)&LF"},
        EfficiencyCase{"OnePointZeroCountsAsDifferent", "ENG", "1.0",
                       "Number of the feed plate (for overall plate efficiency = 1.0):&LF"
                       "    &+INF&-I = 4&.35 (counting from the top)&LF&LF"
                       "Number of Theoretical Plates (for overall plate efficiency = 1):&LF"
                       "    &+INPT&-I = 7&.5471 (with reboiler)&LF&LF"
                       "Number of Theoretical Plates (for overall plate efficiency = 1.0):&LF"
                       "    &+INPT&-I = 7&.55 (with reboiler)&LF"},
        EfficiencyCase{"PointSevenEnglish", "ENG", "0.7",
                       "Number of the feed plate (for overall plate efficiency = 0.7):&LF"
                       "    &+INF&-I = 6&.21 (counting from the top)&LF&LF"
                       "Number of Theoretical Plates (for overall plate efficiency = 1):&LF"
                       "    &+INPT&-I = 7&.5471 (with reboiler)&LF&LF"
                       "Number of Theoretical Plates (for overall plate efficiency = 0.7):&LF"
                       "    &+INPT&-I = 10&.8 (with reboiler)&LF"},
        EfficiencyCase{"PointSevenSpanish", "ESP", "0.7",
                       "Número del plato de entrada de la alimentación (eficiencia de 0.7):&LF"
                       "    &+INF&-I = 6&.21 (contando desde arriba)&LF&LF"
                       "Número total de platos teóricos (eficiencia de 1):&LF"
                       "    &+INPT&-I = 7&.5471 (incluyendo el rehervidor)&LF&LF"
                       "Número total de platos teóricos (eficiencia de 0.7):&LF"
                       "    &+INPT &-I= 10&.8 (incluyendo el rehervidor)&LF"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NamesCase {
    const char* name;
    const char* idioma;
    const char* more;
    const char* less;
    const char* expectedStart;  // the statement's first lines
};

class ComponentNames : public testing::TestWithParam<NamesCase> {};

TEST_P(ComponentNames, NameTheMixtureOnlyWhenBothAreGiven) {
    const NamesCase& c = GetParam();
    const std::optional<ReportTexts> texts =
        BuildReportTexts(ReportAfterCalculation(StartupBoxes("."), c.idioma, ".", c.more, c.less));
    ASSERT_TRUE(texts.has_value());
    const std::string expected = c.expectedStart;
    // Only the start of the statement, as long as the expected text, is compared.
    EXPECT_EQ(texts->statement.substr(0, expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Report, ComponentNames,
    testing::Values(NamesCase{"BothGivenAreTrimmed", "ENG", " benzene ", "toluene",
                              "&+BNumber of Theoretical Plates by McCabe-Thiele method.&-B&LF"
                              "Distillation of a binary feed of benzene - toluene&LF"
                              "Mole fractions are the benzene (most volatile component).&LF"
                              "Mole fractions:&LF"},
                    NamesCase{"BothGivenSpanish", "ESP", "benceno", "tolueno",
                              "&+BNúmero de platos teóricos por el método de McCabe-Thiele.&-B&LF"
                              "Destilación de mezcla binaria de benceno - tolueno&LF"
                              "Fracciones molares referidas a benceno (componente más volátil).&LF"
                              "Fracciones molares de las corrientes:&LF"},
                    NamesCase{"SecondOnlyBlanks", "ENG", "benzene", "   ",
                              "&+BNumber of Theoretical Plates by McCabe-Thiele method.&-B&LF"
                              "Distillation of a binary feed. Mole fractions are the most volatile "
                              "component.&LF"
                              "Mole fractions:&LF"},
                    NamesCase{
                        "FirstEmptySpanish", "ESP", "", "tolueno",
                        "&+BNúmero de platos teóricos por el método de McCabe-Thiele.&-B&LF"
                        "Destilación de mezcla binaria. Fracciones molares referidas al componente "
                        "más volátil.&LF"
                        "Fracciones molares de las corrientes:&LF"},
                    // Names go in unchanged, mark-up characters included.
                    NamesCase{"MarkupCharactersWrittenUnchanged", "ENG", "A&+B_1", "#COC(x",
                              "&+BNumber of Theoretical Plates by McCabe-Thiele method.&-B&LF"
                              "Distillation of a binary feed of A&+B_1 - #COC(x&LF"
                              "Mole fractions are the A&+B_1 (most volatile component).&LF"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportStatement, TableModeEndsWithTheEquilibriumTableInsteadOfTheVolatility) {
    ReportInputs inputs = ReportAfterCalculation(StartupBoxes("."), "ENG", ".");
    // The table's markup is there even in volatility mode; table mode and lastTableRow decide
    // whether it is shown.
    ASSERT_FALSE(inputs.equilibriumTableMarkup.empty());
    inputs.tableMode = true;
    const std::string questionsEnd = "Number of Theoretical Plates.&LF&LF";
    const std::string vleHeading = "VLE: Vapor-Liquid Equilibrium:&LF";

    // With lastTableRow at 20 the table follows the heading, closed by &LF, and no volatility line
    // appears.
    inputs.lastTableRow = 20;
    std::string statement = BuildReportTexts(inputs)->statement;
    EXPECT_EQ(statement.substr(statement.find(questionsEnd) + questionsEnd.size()),
              vleHeading + inputs.equilibriumTableMarkup + "&LF");
    EXPECT_EQ(statement.find("&alfa"), std::string::npos);

    // Table mode without a table: the heading ends the statement.
    for (int lastRow : {0, -1}) {
        inputs.lastTableRow = lastRow;
        statement = BuildReportTexts(inputs)->statement;
        EXPECT_EQ(statement.substr(statement.find(questionsEnd) + questionsEnd.size()), vleHeading);
    }
}

TEST(ReportSolution, VerticalQLineAndPointsInMarkup) {
    CalculationInputs boxes = StartupBoxes(",");
    // q = 1 makes the q line vertical, so the solution states it as x = 0.46, and both
    // intersection points share that x.
    boxes.q = "1";
    const std::optional<ReportTexts> texts =
        BuildReportTexts(ReportAfterCalculation(boxes, "ESP", ","));
    ASSERT_TRUE(texts.has_value());
    const std::string& solution = texts->shortSolution;
    EXPECT_EQ(solution.substr(0, solution.find("Recta operativa")),
              "Recta &+Iq&-I:&LF    &+Ix&-I = 0&.46&LF&LF");
    EXPECT_NE(solution.find("    &+Ix&-I_q = 0&.46;   &+Iy&-I_q = 0&.5575&LF&LF"),
              std::string::npos);
    EXPECT_NE(solution.find("    &+Ix&-I_m = 0&.46;   &+Iy&-I_m = 0&.63014&LF&LF"),
              std::string::npos);
    EXPECT_NE(texts->statement.find("    &+Iq&-I = 1  Líquido saturado en su punto de burbuja&LF"),
              std::string::npos);
}

TEST(ReportFileNames, SixDigitNumbersStartingWithOne) {
    // The number is 100000 + 100000·r, cut to a whole number and kept within 100000 to 199999. For
    // example 0.123456789 gives 112345.6789, cut to 112345. Negative input and NaN give 100000,
    // and 1 or above gives 199999.
    EXPECT_EQ(ReportFileNumber(0.0), 100000);
    EXPECT_EQ(ReportFileNumber(0.123456789), 112345);
    EXPECT_EQ(ReportFileNumber(0.5), 150000);
    EXPECT_EQ(ReportFileNumber(0.999999), 199999);
    // 100000 r + 100000 rounds to 200000 for the largest fraction below 1.
    EXPECT_EQ(ReportFileNumber(std::nextafter(1.0, 0.0)), 199999);
    EXPECT_EQ(ReportFileNumber(1.0), 199999);
    EXPECT_EQ(ReportFileNumber(-0.5), 100000);
    EXPECT_EQ(ReportFileNumber(std::nan("")), 100000);

    // Picture files are mcth_temp plus the number plus .jpg, and documents are restemp plus the
    // number plus .lmq.
    EXPECT_EQ(ReportPictureFileName(123456), "mcth_temp123456.jpg");
    EXPECT_EQ(ReportDocumentFileName(100000), "restemp100000.lmq");
}

// The window shows these in English and Spanish; a language without texts of
// its own gets the English ones rather than an empty message.
TEST(ReportFolderMessage, FallsBackToEnglishAndEndsWithThePath) {
    // Each message is a heading, then \r\n, then the path unchanged.
    EXPECT_EQ(ReportFolderMessage(ReportFolderProblem::NotADirectory, "/opt/zelkor/temp",
                                  Language::German),
              "ERROR: Unable to write the report. This is a file, not a folder:\r\n"
              "/opt/zelkor/temp");
    EXPECT_EQ(ReportFolderMessage(ReportFolderProblem::Link, "/opt/zelkor/temp", Language::Other),
              "ERROR: Unable to write the report. This is a symbolic link, not a folder:\r\n"
              "/opt/zelkor/temp");
}

}  // namespace
}  // namespace zelkor
