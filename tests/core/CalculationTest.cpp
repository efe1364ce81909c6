/*
 * Checks Calculate, the column calculation, and the report tables it fills, against pinned texts
 * and numbers. Helpers build the startup inputs and call Calculate with a chosen language and
 * decimal symbol. Parameterised suites then vary q and the reflux to check the result boxes, and
 * set single boxes to check each failing check's message in Spanish and English, together with the
 * progress reached. Further tests cover the stage limit, reading failures, FailureRecord messages
 * and line-equation texts. They also cover table mode, where lookup tables built from a VleTable
 * replace the relative volatility, and the layout of the plate and equilibrium tables in plain
 * text and mark-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Calculation.h"
#include "core/NumberText.h"
#include "core/ReportTables.h"
#include "core/VleModel.h"

namespace zelkor {
namespace {

// In the order SetBox lists the boxes below: relative volatility 2, q 0.5, feed 0.46, distillate
// 0.85, bottoms 0.17, reflux 3, efficiency 1. Every test starts from these and changes only what
// it checks.
CalculationInputs StartupInputs() { return {"2", "0.5", "0.46", "0.85", "0.17", "3", "1"}; }

// Wraps the out-parameter Calculate into one that returns its outcome, in English with "." by
// default, so a test names only the language or symbol it varies.
CalculationOutcome Calculate(const CalculationInputs& inputs, Language language = Language::English,
                             const std::string& symbol = ".") {
    CalculationSettings settings;
    settings.language = language;
    settings.decimalSymbol = symbol;
    CalculationOutcome outcome;
    Calculate(inputs, settings, outcome);
    return outcome;
}

// The startup inputs end Completed with an empty message; each result text below is pinned digit
// by digit.
TEST(Calculation, StartupInputsGiveTheDesignResults) {
    const CalculationOutcome o = Calculate(StartupInputs());
    ASSERT_EQ(o.progress, CalculationProgress::Completed) << o.message;
    EXPECT_EQ(o.message, "");
    EXPECT_EQ(o.texts.rmin, "1.7882");
    EXPECT_EQ(o.texts.qLineEquation, "y = -x + 0.92");
    EXPECT_EQ(o.texts.enrichingLineEquation, "y = 0.75x + 0.2125");
    EXPECT_EQ(o.texts.exhaustingLineEquation, "y = 1.4756x - 0.080854");
    EXPECT_EQ(o.texts.qPoint, "xq = 0.40429;   yq = 0.51571");
    EXPECT_EQ(o.texts.pinchPoint, "xm = 0.37478;   ym = 0.54522");
    EXPECT_EQ(o.texts.feedPlate, "4.35");
    EXPECT_EQ(o.texts.plateCount, "7.55");
    // 8 steps: two points each plus the closing point.
    EXPECT_EQ(o.lastPointIndex, 17);
    // Index 1 is the first point, on the diagonal at the distillate composition 0.85; index 18,
    // one past lastPointIndex, reads 0.
    EXPECT_EQ(o.stepX[1], 0.85);
    EXPECT_EQ(o.stepY[1], 0.85);
    EXPECT_EQ(o.stepX[18], 0);
    ASSERT_TRUE(o.minimumRefluxSlope.has_value());
    EXPECT_NEAR(*o.minimumRefluxSlope, 0.6413420726, 1e-10);  // Rmin / (Rmin + 1)
    // At efficiency 1 no division takes place, so the two counts are equal.
    EXPECT_DOUBLE_EQ(o.platesAtFullEfficiency, o.totalStages);
}

TEST(Calculation, StartupInputsWithTheDecimalComma) {
    // Only the decimal symbol changes; the layout of the equations and points stays the same.
    const CalculationOutcome o = Calculate(StartupInputs(), Language::Spanish, ",");
    EXPECT_EQ(o.texts.rmin, "1,7882");
    EXPECT_EQ(o.texts.exhaustingLineEquation, "y = 1,4756x - 0,080854");
    EXPECT_EQ(o.texts.qPoint, "xq = 0,40429;   yq = 0,51571");
}

TEST(Calculation, EfficiencyDividesThePlatesButNotNptAtEfficiencyOne) {
    CalculationInputs inputs = StartupInputs();
    inputs.efficiency = "0.5";
    // Feed plate and plate count are divided by the efficiency, 4.35 / 0.5 = 8.7 and 7.55 / 0.5 =
    // 15.1, while platesAtFullEfficiency keeps the undivided, unrounded 7.547.
    const CalculationOutcome o = Calculate(inputs);
    EXPECT_EQ(o.texts.feedPlate, "8.7");
    EXPECT_EQ(o.texts.plateCount, "15.1");
    EXPECT_NEAR(o.platesAtFullEfficiency, 7.547, 0.001);
}

// One result case: `q` and `reflux` replace the startup values, and `expected` pairs a box number
// from 7 to 14 with the text that box must show.
struct ResultCase {
    const char* name;
    const char* q;
    const char* reflux;
    std::vector<std::pair<int, std::string>> expected;  // box number, text
};

class CalculationResults : public testing::TestWithParam<ResultCase> {};

TEST_P(CalculationResults, WritesTheBoxes) {
    CalculationInputs inputs = StartupInputs();
    inputs.q = GetParam().q;
    inputs.reflux = GetParam().reflux;
    const CalculationOutcome o = Calculate(inputs);
    ASSERT_EQ(o.progress, CalculationProgress::Completed) << o.message;
    // Boxes 7 to 14 in this order, so box - 7 indexes the array: box 13 is boxes[6], the feed
    // plate.
    const std::string* boxes[] = {&o.texts.rmin,
                                  &o.texts.qLineEquation,
                                  &o.texts.enrichingLineEquation,
                                  &o.texts.exhaustingLineEquation,
                                  &o.texts.qPoint,
                                  &o.texts.pinchPoint,
                                  &o.texts.feedPlate,
                                  &o.texts.plateCount};
    for (const auto& [box, text] : GetParam().expected) EXPECT_EQ(*boxes[box - 7], text) << box;
}

// The q-line is y = q/(q-1) x - zF/(q-1): the startup q 0.5 gives -x + 0.92 and q 2 gives 2x -
// 0.46. q 1 makes it vertical at x = 0.46, and q 0 makes it flat at y = 0.46. Reflux 1.79, just
// above Rmin 1.7882, needs 29.6 plates.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculationResults,
    testing::Values(
        ResultCase{"SaturatedLiquidHasAVerticalQLine",
                   "1",
                   "3",
                   {{8, "x = 0.46"},
                    {11, "xq = 0.46;   yq = 0.5575"},
                    {12, "xm = 0.46;   ym = 0.63014"},
                    {7, "1.2923"},
                    {13, "3.62"},
                    {14, "6.92"}}},
        ResultCase{"SaturatedVapourHasAFlatQLineAndALinearPinch",
                   "0",
                   "3",
                   {{8, "y = 0.46"}, {12, "xm = 0.2987;   ym = 0.46"}, {7, "2.4179"}}},
        ResultCase{"SubcooledLiquid", "2", "3", {{8, "y = 2x - 0.46"}, {7, "0.63196"}}},
        ResultCase{"RefluxJustAboveTheMinimumTakesThirtySteps", "0.5", "1.79", {{14, "29.6"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// By the rule of the startup test (8 steps end at index 17), 30 steps end at index 2 * 30 + 1 =
// 61.
TEST(Calculation, RefluxJustAboveTheMinimumStoresThirtySteps) {
    CalculationInputs inputs = StartupInputs();
    inputs.reflux = "1.79";
    const CalculationOutcome o = Calculate(inputs);
    EXPECT_EQ(o.lastPointIndex, 2 * 30 + 1);
}

// One failing case: the boxes to overwrite, the message expected in each language, and the
// progress the calculation stops at.
struct MessageCase {
    const char* name;
    std::vector<std::pair<int, const char*>> inputs;  // index into the seven boxes, text
    const char* spanish;
    const char* english;
    CalculationProgress progress;
};

class CalculationMessages : public testing::TestWithParam<MessageCase> {};

// Index 0 to 6 follows the Box enum below, so Box::Reflux reaches inputs.reflux.
void SetBox(CalculationInputs& inputs, int index, const char* text) {
    std::string* boxes[] = {&inputs.alpha,   &inputs.q,      &inputs.feed,      &inputs.distillate,
                            &inputs.bottoms, &inputs.reflux, &inputs.efficiency};
    *boxes[index] = text;
}

// A failed check also leaves platesAtFullEfficiency at 0, whichever stage stopped it.
TEST_P(CalculationMessages, StopsWithTheCheckMessageInBothLanguages) {
    CalculationInputs inputs = StartupInputs();
    for (const auto& [index, text] : GetParam().inputs) SetBox(inputs, index, text);
    const CalculationOutcome spanish = Calculate(inputs, Language::Spanish);
    const CalculationOutcome english = Calculate(inputs, Language::English);
    EXPECT_EQ(spanish.message, GetParam().spanish);
    EXPECT_EQ(english.message, GetParam().english);
    EXPECT_EQ(english.progress, GetParam().progress);
    EXPECT_EQ(english.platesAtFullEfficiency, 0);
}

// Indices of the boxes in the rows below.
enum Box { Alpha, Q, Feed, Distillate, Bottoms, Reflux, Efficiency };
// Where each kind of check stops: an unreadable number before anything is read, the range and
// order checks after the points are placed, and the later checks after the curve is drawn.
constexpr auto kRead = CalculationProgress::InputsUnread;
constexpr auto kChecked = CalculationProgress::PointsPlaced;
constexpr auto kCurve = CalculationProgress::CurveDrawn;

// Reflux 0 together with feed 2 yields the reflux message, so the reflux check precedes the feed
// range check. "abc" reads as 0 and so fails the range check, not the reading. q -3 with reflux 3
// makes q + R zero, which gives the unknown error once the curve is drawn.
INSTANTIATE_TEST_SUITE_P(
    Checks, CalculationMessages,
    testing::Values(
        MessageCase{"NumberBeyondADouble",
                    {{Box::Distillate, "1E400"}},
                    "ERROR: Datos no válidos",
                    "ERROR: Invalid data",
                    kRead},
        MessageCase{"NegativeRefluxComesFirst",
                    {{Box::Reflux, "0"}, {Box::Feed, "2"}},
                    "ERROR: Relación de reflujo negativa",
                    "ERROR: Negative reflux ratio",
                    kChecked},
        MessageCase{"FeedOutOfRange",
                    {{Box::Feed, "1.2"}},
                    "ERROR: Fracción molar de alimentación fuera de rango",
                    "ERROR: Mole fraction in feed is out of range",
                    kChecked},
        MessageCase{"TextWithoutANumberReadsAsZero",
                    {{Box::Feed, "abc"}},
                    "ERROR: Fracción molar de alimentación fuera de rango",
                    "ERROR: Mole fraction in feed is out of range",
                    kChecked},
        MessageCase{"DistillateOutOfRange",
                    {{Box::Distillate, "1"}},
                    "ERROR: Fracción molar de destilado fuera de rango",
                    "ERROR: Mole fraction in distillate is out of range",
                    kChecked},
        MessageCase{"BottomsOutOfRange",
                    {{Box::Bottoms, "0"}},
                    "ERROR: Fracción molar de fondos fuera de rango",
                    "ERROR: Mole fraction in bottoms is out of range",
                    kChecked},
        MessageCase{"VolatilityOfOne",
                    {{Box::Alpha, "1"}},
                    "ERROR: Volatilidad relativa fuera de rango",
                    "ERROR: Relative volatility is out of range",
                    kChecked},
        MessageCase{"BottomsEqualToFeed",
                    {{Box::Bottoms, "0.46"}},
                    "ERROR: Fracción molar de fondos mayor que la de alimentación",
                    "ERROR:  Mole fraction in bottoms is greater than mole fraction in feed",
                    kChecked},
        MessageCase{"FeedAboveDistillate",
                    {{Box::Feed, "0.9"}},
                    "ERROR: Fracción molar de alimentación mayor que la de destilado",
                    "ERROR:  Mole fraction in feed is greater than mole fraction in distillate",
                    kChecked},
        MessageCase{"EfficiencyZero",
                    {{Box::Efficiency, "0"}},
                    "ERROR: Eficiencia de plato global fuera de rango",
                    "ERROR:  Overall plate efficiency is out of range",
                    kChecked},
        MessageCase{"EfficiencyAboveOne",
                    {{Box::Efficiency, "1.0001"}},
                    "ERROR: Eficiencia de plato global fuera de rango",
                    "ERROR:  Overall plate efficiency is out of range",
                    kChecked},
        MessageCase{
            "QPlusRefluxIsZero", {{Box::Q, "-3"}}, "ERROR desconocido", "Unknown error", kCurve},
        MessageCase{"OperatingLinesMeetBelowTheBottoms",
                    {{Box::Q, "-2"}},
                    "ERROR: Rectas operativas se cortan debajo de fracción molar de corriente "
                    "de fondos",
                    "ERROR: Operating lines intersect at a point below the bottoms composition",
                    kCurve},
        MessageCase{"RefluxBelowTheMinimum",
                    {{Box::Reflux, "1"}},
                    "ERROR: Relación de reflujo inferior a la mínima",
                    "ERROR: Reflux ratio is out of range",
                    kCurve}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Calculation, MoreThanTheStageLimitIsRefused) {
    // A volatility close to 1 with sharp products needs far more than 495
    // stages; the staircase stops after 496 steps of two points each.
    const CalculationInputs inputs = {"1.01", "1", "0.5", "0.99", "0.01", "300", "1"};
    // The message follows the language; in English the staircase ends one step past the limit, at
    // index 2 * (kStageStepLimit + 1).
    EXPECT_EQ(Calculate(inputs, Language::Spanish).message,
              "ERROR: Imposible calcular el número de platos");
    const CalculationOutcome o = Calculate(inputs, Language::English);
    EXPECT_EQ(o.message, "ERROR: Unable to calculate the number of theoretical plates");
    EXPECT_EQ(o.lastPointIndex, 2 * (kStageStepLimit + 1));
    EXPECT_EQ(o.progress, CalculationProgress::CurveDrawn);
}

TEST(Calculation, NearTheMinimumRefluxStaysWithinTheLimit) {
    // The closer R comes to Rmin, the more steps; text typed with 15 digits
    // cannot come close enough here to pass the limit.
    const double rmin = Calculate(StartupInputs()).Rmin;
    CalculationInputs inputs = StartupInputs();
    inputs.reflux = PlainNumberText(rmin * (1 + 1e-9));
    const CalculationOutcome o = Calculate(inputs);
    EXPECT_EQ(o.progress, CalculationProgress::Completed) << o.message;
    // Index above 100 means more than 50 steps, yet still within the limit.
    EXPECT_GT(o.lastPointIndex, 100);
}

TEST(Calculation, VanishingEfficiencyIsOutOfRange) {
    // 1E-320 passes 0 < E <= 1, but no plate number can be divided by it.
    CalculationInputs inputs = StartupInputs();
    // A subnormal efficiency passes the range test but stops the calculation at PointsPlaced with
    // the efficiency message and no plate count; 1E-300 still completes.
    inputs.efficiency = "1E-320";
    const CalculationOutcome o = Calculate(inputs);
    EXPECT_EQ(o.progress, CalculationProgress::PointsPlaced);
    EXPECT_EQ(o.message, "ERROR:  Overall plate efficiency is out of range");
    EXPECT_EQ(o.texts.plateCount, "");
    inputs.efficiency = "1E-300";
    EXPECT_EQ(Calculate(inputs).progress, CalculationProgress::Completed);
}

TEST(Calculation, LanguageThatIsNeitherGivesNoText) {
    CalculationInputs inputs = StartupInputs();
    inputs.feed = "2";
    // A language other than Spanish or English still stops at the feed check, but writes no
    // message.
    const CalculationOutcome o = Calculate(inputs, Language::German);
    EXPECT_EQ(o.message, "");
    EXPECT_EQ(o.progress, CalculationProgress::PointsPlaced);
}

TEST(Calculation, InputsAfterAFailedReadStayZero) {
    CalculationInputs inputs = StartupInputs();
    // Reading stops at the first unreadable box: q, read before the feed, keeps 0.5, while the
    // feed and the distillate after it stay 0.
    inputs.feed = "1E400";
    const CalculationOutcome o = Calculate(inputs);
    EXPECT_EQ(o.q, 0.5);
    EXPECT_EQ(o.zF, 0);
    EXPECT_EQ(o.xD, 0);
}

TEST(Calculation, MinimumRefluxSlopeIsKeptWhenALaterCheckFails) {
    CalculationInputs inputs = StartupInputs();
    inputs.reflux = "1";
    // Rmin's slope is computed before the reflux check fails, and the outcome keeps it.
    const CalculationOutcome o = Calculate(inputs);
    ASSERT_TRUE(o.minimumRefluxSlope.has_value());
    EXPECT_NEAR(*o.minimumRefluxSlope, 0.6413420726, 1e-10);
}

TEST(Calculation, FailureReportNamesCodeAndDescription) {
    // A blank after "=": the code is written with PlainNumberText.
    FailureRecord failures;
    // The message names the last recorded failure: the division by zero replaces the first code,
    // and each later Fail or overflowing Multiply replaces it again.
    failures.Fail(FailureRecord::kSubscriptOutOfRange);
    failures.Divide(1, 0);
    EXPECT_EQ(FailureMessage(failures), "ERROR: Nº =  11 - Division by zero");
    failures.Fail(FailureRecord::kSubscriptOutOfRange);
    EXPECT_EQ(FailureMessage(failures), "ERROR: Nº =  9 - Subscript out of range");
    failures.Multiply(1e300, 1e300);
    EXPECT_EQ(FailureMessage(failures), "ERROR: Nº =  6 - Overflow");
}

TEST(LineEquationText, WritesTheLineText) {
    // Slope -1 writes "-x" and slope 1 "x"; a zero intercept leaves a trailing blank; a
    // negative-zero slope writes a flat line; a negative intercept is written with " - ".
    EXPECT_EQ(LineEquationText(-1, 0.92, "."), "y = -x + 0.92");
    EXPECT_EQ(LineEquationText(0.75, 0.2125, "."), "y = 0.75x + 0.2125");
    EXPECT_EQ(LineEquationText(0.75, 0, "."), "y = 0.75x ");
    EXPECT_EQ(LineEquationText(-0.0, 0.46, "."), "y = 0.46");
    EXPECT_EQ(LineEquationText(1, -0.25, ","), "y = x - 0,25");
    EXPECT_EQ(LineEquationText(2, -0.46, "."), "y = 2x - 0.46");
}

// --- Table mode ------------------------------------------------------------

LookupTables StartupLookup() {
    // Lookup tables from the startup VleTable with lastRow 20; a fault fails the calling test but
    // still returns the tables.
    VleTable table = VleTable::StartupTable();
    table.lastRow = 20;
    LookupTables lookup;
    EXPECT_FALSE(BuildLookupTables(table, lookup).faulted);
    return lookup;
}

// Table mode with `lookup`, in the default language and decimal symbol.
CalculationOutcome CalculateTable(const CalculationInputs& inputs, const LookupTables& lookup) {
    CalculationSettings settings;
    settings.tableMode = true;
    settings.lookup = &lookup;
    CalculationOutcome outcome;
    Calculate(inputs, settings, outcome);
    return outcome;
}

TEST(TableMode, StartupTableWithSaturatedLiquidMatchesRelativeVolatilityTwo) {
    const LookupTables lookup = StartupLookup();
    CalculationInputs inputs = StartupInputs();
    // With q 1 the pinch lies at the feed, 0.46, and Rmin is 1.2923: the same texts as the
    // relative volatility 2 case above.
    inputs.q = "1";
    const CalculationOutcome o = CalculateTable(inputs, lookup);
    ASSERT_EQ(o.progress, CalculationProgress::Completed) << o.message;
    EXPECT_EQ(o.texts.pinchPoint, "xm = 0.46;   ym = 0.63014");
    EXPECT_EQ(o.texts.rmin, "1.2923");
}

// The one choice of the equilibrium, which the calculation and the report
// tables built after it share: the table option without lookup tables keeps
// the relative volatility.
TEST(TableMode, EquilibriumModelFollowsTheOptionAndTheLookupTables) {
    const LookupTables lookup = StartupLookup();
    struct Row {
        const char* name;
        bool tableMode;
        const LookupTables* lookup;
        double y;  // at x = 0.5
    };
    // y = αx / (1 + (α - 1)x) at α 5 and x 0.5: 2.5 / 3.
    const double byAlphaFive = 5 * 0.5 / (1 + 4 * 0.5);
    const Row rows[] = {
        {"Volatility", false, nullptr, byAlphaFive},
        {"VolatilityWithTablesAtHand", false, &lookup, byAlphaFive},
        {"TableWithoutTables", true, nullptr, byAlphaFive},
        {"Table", true, &lookup, lookup.yAtX[500]},
    };
    // Only the table option together with lookup tables gives table mode; every other row gives
    // the volatility curve.
    for (const Row& row : rows) {
        CalculationSettings settings;
        settings.tableMode = row.tableMode;
        settings.lookup = row.lookup;
        const EquilibriumModel model = EquilibriumModelFor(settings, 5);
        FailureRecord failures;
        EXPECT_EQ(model.IsTableMode(), row.tableMode && row.lookup != nullptr) << row.name;
        EXPECT_DOUBLE_EQ(model.Y(0.5, failures), row.y) << row.name;
    }
}

TEST(TableMode, PinchSearchCompletesWithTheStartupInputs) {
    const LookupTables lookup = StartupLookup();
    const CalculationOutcome o = CalculateTable(StartupInputs(), lookup);
    ASSERT_EQ(o.progress, CalculationProgress::Completed) << o.message;
    // The fine search puts the pinch on the q-line within half a step of the curve.
    EXPECT_NEAR(o.xm, 0.3748, 0.0006);
    // The pinch lies exactly on the q-line, whatever its distance from the curve.
    EXPECT_DOUBLE_EQ(o.ym, o.qLineSlope * o.xm + o.qLineIntercept);
}

TEST(TableMode, AlphaIsStillValidated) {
    const LookupTables lookup = StartupLookup();
    CalculationInputs inputs = StartupInputs();
    // The volatility is still checked in table mode, though the table gives the curve.
    inputs.alpha = "1";
    EXPECT_EQ(CalculateTable(inputs, lookup).message, "ERROR: Relative volatility is out of range");
}

TEST(TableMode, PinchNearOneMeasuresNoSampleBeyondTheTable) {
    // A feed rich in the light component with a steep q-line puts the coarse
    // pinch at 0.99; the fine search must not look up x > 1.
    const LookupTables lookup = StartupLookup();
    // Volatility 2, q 1.2, feed 0.985, distillate 0.995, bottoms 0.5, reflux 30, efficiency 1.
    CalculationInputs inputs = {"2", "1.2", "0.985", "0.995", "0.5", "30", "1"};
    const CalculationOutcome o = CalculateTable(inputs, lookup);
    // No message of the "ERROR: Nº" kind, which a failure record writes, and the pinch stays
    // within x <= 1.
    EXPECT_NE(o.message.rfind("ERROR: Nº", 0), 0u) << o.message;
    EXPECT_LE(o.xm, 1.0);
}

TEST(TableMode, CrossingHiddenBetweenCoarseSamplesIsFound) {
    // The curve climbs to 0.6 within x = 0.005, so the q-line of q = -3 meets
    // it between the first two coarse samples, while the closest coarse
    // sample lies at the far end. The pinch is that crossing; the reflux 2.2
    // is below the minimum it gives.
    VleTable table;
    // x and y rows of the table; lastRow 3 takes all four.
    const double rows[][2] = {{0, 0}, {0.005, 0.6}, {0.01, 0.85}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        table.x[i] = rows[i][0];
        table.y[i] = rows[i][1];
    }
    table.lastRow = 3;
    LookupTables lookup;
    ASSERT_FALSE(BuildLookupTables(table, lookup).faulted);
    const CalculationOutcome o =
        CalculateTable({"2", "-3", "0.78", "0.9", "0.01", "2.2", "1"}, lookup);
    EXPECT_EQ(o.message, "ERROR: Reflux ratio is out of range");
    EXPECT_NE(o.progress, CalculationProgress::Completed);
    EXPECT_LT(o.xm, 0.01);
    EXPECT_GT(o.Rmin, 2.2);
}

// --- Report tables -------------------------------------------------------------

TEST(ReportTables, FourDecimalText) {
    // Rounds to four decimals, so 0.999999 becomes "1.0000", and writes -0.5 without its sign.
    EXPECT_EQ(FourDecimalText(0.85, "."), "0.8500");
    EXPECT_EQ(FourDecimalText(0, "."), "0.0000");
    EXPECT_EQ(FourDecimalText(0.123456, "."), "0.1235");
    EXPECT_EQ(FourDecimalText(0.999999, "."), "1.0000");
    EXPECT_EQ(FourDecimalText(-0.5, ","), "0,5000");
}

TEST(ReportTables, StartupPlateTable) {
    const CalculationOutcome o = Calculate(StartupInputs());
    // Each point pair takes 18 characters, and each line ends in CR LF.
    EXPECT_EQ(o.tables.plateTableText.rfind("   x       y      \r\n"
                                            "0.8500  0.8500    \r\n"
                                            "0.7391  0.7668    \r\n"
                                            "0.6219  0.6789    \r\n",
                                            0),
              0u)
        << o.tables.plateTableText;
    // The mark-up writes the decimal point as "&." and places each value with an &SP= stop.
    EXPECT_EQ(
        o.tables.plateTableMarkup.rfind("&+I&SP=8:x&SP=18:y&-I&LF&SP=5:0&.8500&SP=15:0&.8500&LF"
                                        "&SP=5:0&.7391&SP=15:0&.7668&LF",
                                        0),
        0u)
        << o.tables.plateTableMarkup;
    // Points 1, 3, ..., 17: nine rows under the header.
    int lines = 0;
    // CR LF counted: the header and nine rows give 10.
    for (std::size_t at = 0; (at = o.tables.plateTableText.find("\r\n", at)) != std::string::npos;
         at += 2)
        ++lines;
    EXPECT_EQ(lines, 10);
}

TEST(ReportTables, StartupEquilibriumTable) {
    const CalculationOutcome o = Calculate(StartupInputs());
    EXPECT_EQ(o.tables.equilibriumTableText.rfind("   x        y           x        y\r\n"
                                                  "0.0000   0.0000      0.5000   0.6667\r\n"
                                                  "0.0500   0.0952      0.5500   0.7097\r\n",
                                                  0),
              0u)
        << o.tables.equilibriumTableText;
    EXPECT_EQ(o.tables.equilibriumTableMarkup.rfind(
                  "&+I&SP=8:x &SP=18:y &SP=32:x &SP=42:y &-I "
                  "&LF&SP=5:0&.0000&SP=15:0&.0000&SP=29:0&.5000&SP=39:0&."
                  "6667&LF",
                  0),
              0u)
        << o.tables.equilibriumTableMarkup;
}

TEST(ReportTables, CommaInThePlainTextsOnly) {
    // The comma enters the plain texts only; the mark-up keeps "&." and holds no comma at all.
    const CalculationOutcome o = Calculate(StartupInputs(), Language::English, ",");
    EXPECT_NE(o.tables.plateTableText.find("0,8500  0,8500"), std::string::npos);
    EXPECT_NE(o.tables.plateTableMarkup.find("0&.8500"), std::string::npos);
    EXPECT_EQ(o.tables.plateTableMarkup.find(','), std::string::npos);
    EXPECT_EQ(o.tables.equilibriumTableMarkup.find(','), std::string::npos);
}

TEST(ReportTables, TwoColumnPairsForTwentyFivePoints) {
    // Hand-made outcome: 25 points, the last with y 0; the odd points 1 to 25 give 13 entries.
    CalculationOutcome o;
    o.lastPointIndex = 25;
    for (int i = 1; i <= 25; ++i) {
        o.stepX[i] = 1.0 - i * 0.03;
        o.stepY[i] = i == 25 ? 0.0 : 1.0 - i * 0.03;
    }
    ReportTables tables;
    BuildPlateTables(o, ".", tables);
    const std::string header = "   x       y         x       y      \r\n";
    ASSERT_EQ(tables.plateTableText.rfind(header, 0), 0u) << tables.plateTableText;
    std::vector<std::string> rows;
    for (std::size_t at = header.size(), end;
         (end = tables.plateTableText.find("\r\n", at)) != std::string::npos; at = end + 2)
        rows.push_back(tables.plateTableText.substr(at, end - at));
    // The first column pair takes ten rows (points 1 to 19) and the second the rest (21 to 25), so
    // rows 0 to 2 hold two pairs of 18 characters and row 3 one.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0].size(), 36u);                       // points 1 and 21
    EXPECT_EQ(rows[2].size(), 36u);                       // points 5 and 25
    EXPECT_EQ(rows[2].substr(18), "0.2500  0.0000    ");  // clamped closing point listed as 0
    EXPECT_EQ(rows[3].size(), 18u);                       // point 7 only
    EXPECT_EQ(tables.plateTableMarkup.rfind("&+I&SP=8:x&SP=18:y&-I&+I&SP=32:x&SP=42:y&-I&LF", 0),
              0u);
}

TEST(ReportTables, AtMostFourColumnPairs) {
    // 99 points give 50 odd ones, more than any three pairs of ten rows hold.
    CalculationOutcome o;
    o.lastPointIndex = 99;
    for (int i = 1; i <= 99; ++i) o.stepX[i] = o.stepY[i] = 0.999 - i * 0.005;
    ReportTables tables;
    BuildPlateTables(o, ".", tables);
    // The header ends after four pairs, 72 characters. Value stops repeat every 24 columns (5, 29,
    // 53, 77), so &SP=77 is the fourth pair's x, and a fifth would start at &SP=101.
    EXPECT_EQ(tables.plateTableText.find("\r\n"), 4u * 18u);
    EXPECT_NE(tables.plateTableMarkup.find("&SP=77:"), std::string::npos);
    EXPECT_EQ(tables.plateTableMarkup.find("&SP=101:"), std::string::npos);
}

}  // namespace
}  // namespace zelkor
