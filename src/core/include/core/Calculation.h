// The McCabe-Thiele calculation of a binary distillation column: reads the
// seven input texts, validates them, builds the lines, the pinch point, the
// minimum reflux and the stage staircase, and writes the result texts. It
// draws nothing: the outcome carries everything the diagram and the reports
// read, and how far the run got tells the renderer which drawing steps run.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/Language.h"
#include "core/VleModel.h"

namespace zelkor {

// Slope that marks a vertical q-line.
inline constexpr double kVerticalSlope = 1E+99;
// The most stage steps a run may take.
inline constexpr int kStageStepLimit = 495;
// Entries of the staircase arrays (indices 0 to 1000; index 0 is never used).
inline constexpr int kStaircaseEntries = 1001;
// Samples of the drawn equilibrium curve: (0, 0), then x = 0.02, 0.03, ..., 1.
inline constexpr int kCurvePoints = 100;

// The texts of the seven input boxes, as the user typed them.
struct CalculationInputs {
    std::string alpha;       // Text1: relative volatility
    std::string q;           // Text2: thermal state of the feed
    std::string feed;        // Text3: zF, feed mole fraction
    std::string distillate;  // Text4: xD, distillate mole fraction
    std::string bottoms;     // Text5: xB, bottoms mole fraction
    std::string reflux;      // Text6: R = L/D
    std::string efficiency;  // Text15: overall plate efficiency E
};

// What the run reads besides the input boxes.
struct CalculationSettings {
    Language language = Language::English;  // of the messages; Other writes none
    std::string decimalSymbol = ".";        // SimboloDecimal of the result texts
    bool tableMode = false;                 // ModoTabla: equilibrium from the lookup tables
    const LookupTables* lookup = nullptr;   // required while tableMode is set
    // False leaves outcome.tables as they were; the caller builds them
    // (BuildPlateTables, BuildEquilibriumTables) when a report asks.
    bool buildReportTables = true;
};

// How far a run got; each stage includes the drawing of the ones before it.
enum class CalculationProgress {
    InputsUnread,  // a number could not be read: grid, frame and diagonal only
    PointsPlaced,  // inputs read (bottoms, feed, distillate points drawn); a check 1-8 failed
    CurveDrawn,    // the equilibrium curve was drawn; a later check or a failure ended the run
    Completed,     // success: results written, lines, q-point and staircase drawn
};

// A point of the diagram in mole fractions.
struct DiagramPoint {
    double x = 0;
    double y = 0;
};

// The result boxes Text7 to Text14, in the user's decimal symbol.
struct ResultTexts {
    std::string rmin;                    // Text7: minimum reflux ratio
    std::string qLineEquation;           // Text8
    std::string enrichingLineEquation;   // Text9: enriching operating line
    std::string exhaustingLineEquation;  // Text10: exhausting operating line
    std::string qPoint;                  // Text11: "xq = ...;   yq = ..."
    std::string pinchPoint;              // Text12: "xm = ...;   ym = ..."
    std::string feedPlate;               // Text13: NF counted from the top
    std::string plateCount;              // Text14: NPT, reboiler included
};

// The report tables of a successful run (plain text with CR LF, and mark-up).
struct ReportTables {
    std::string equilibriumTableText;
    std::string equilibriumTableMarkup;
    std::string plateTableText;
    std::string plateTableMarkup;
};

// Everything a run leaves: the renderer, the result boxes and the reports
// read it. Values are valid from the progress stage that computes them on.
struct CalculationOutcome {
    CalculationProgress progress = CalculationProgress::InputsUnread;
    std::string message;  // caption of LblERROR; empty after a successful run

    // Inputs as read (from PointsPlaced on; inputs after a failed read stay 0).
    double alpha = 0, q = 0, zF = 0, xD = 0, xB = 0, R = 0, E = 0;

    // Equilibrium curve as drawn (from CurveDrawn on).
    std::array<DiagramPoint, kCurvePoints> curve{};

    // Lines (computed once the curve is drawn; valid for drawing only when Completed).
    double enrichingSlope = 0, enrichingIntercept = 0;
    // q-line slope (kVerticalSlope when vertical) and intercept
    double qLineSlope = 0, qLineIntercept = 0;
    bool verticalQLine = false;
    double xq = 0, yq = 0;  // q-point
    double exhaustingSlope = 0, exhaustingIntercept = 0;
    double xm = 0, ym = 0;  // pinch point
    double minimumSlope = 0, Rmin = 0;
    double feedStages = 0,
           totalStages = 0;  // fractional stages to the feed and to the bottoms at E = 1

    // minimumSlope when the run got past the first line of the minimum-reflux step.
    std::optional<double> minimumRefluxSlope;

    // Staircase corners: index 1 is (xD, xD), odd indices lie on an operating
    // line, even ones on the equilibrium curve; unused entries are 0.
    std::array<double, kStaircaseEntries> stepX{};
    std::array<double, kStaircaseEntries> stepY{};
    int lastPointIndex = 0;

    // Results of a successful run.
    ResultTexts texts;
    double platesAtFullEfficiency = 0;  // totalStages at efficiency 1; 0 unless Completed
    ReportTables tables;
};

// The equilibrium a run with `settings` uses, for the relative volatility
// `alpha` as read: the lookup tables in table mode (when they are given),
// else the constant relative volatility. The calculation and whoever builds
// its report tables later choose it here, so that both use the same.
EquilibriumModel EquilibriumModelFor(const CalculationSettings& settings, double alpha);

// Runs the whole calculation. `outcome` is overwritten; passing the same
// object again avoids reallocating its texts on every drag step.
void Calculate(const CalculationInputs& inputs, const CalculationSettings& settings,
               CalculationOutcome& outcome);

// The message of a recorded arithmetic failure: "ERROR: Nº = " followed by
// PlainNumberText of its code, " - " and its description.
std::string FailureMessage(const FailureRecord& failures);

// Text of the straight line y = m x + n ("y = 0.75x + 0.2125", "y = -x + 0.92").
std::string LineEquationText(double m, double n, std::string_view decimalSymbol);

}  // namespace zelkor
