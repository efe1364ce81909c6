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

#include "core/VleModel.h"

namespace zelkor {

// Slope that marks a vertical q-line.
inline constexpr double PendienteInfinita = 1E+99;
// The most stage steps a run may take.
inline constexpr int LIMITE_PLATOS = 495;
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
    std::string idioma = "ENG";            // "ESP" or "ENG": language of the messages
    std::string decimalSymbol = ".";       // SimboloDecimal of the result texts
    bool tableMode = false;                // ModoTabla: equilibrium from the lookup tables
    const LookupTables* lookup = nullptr;  // required while tableMode is set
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
    std::string Text7;   // Rmin
    std::string Text8;   // q-line equation
    std::string Text9;   // enriching operating line
    std::string Text10;  // exhausting operating line
    std::string Text11;  // q-point
    std::string Text12;  // pinch point
    std::string Text13;  // feed plate NF counted from the top
    std::string Text14;  // number of plates NPT, reboiler included
};

// The report tables of a successful run (plain text with CR LF, and mark-up).
struct ReportTables {
    std::string TablaELV_TXT;
    std::string TablaELV_INF;
    std::string Platos_TXT;
    std::string Platos_INF;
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
    double Le = 0, Be = 0;  // enriching line slope and intercept
    double Lq = 0, Bq = 0;  // q-line slope (PendienteInfinita when vertical) and intercept
    bool verticalQLine = false;
    double xq = 0, yq = 0;  // q-point
    double Lx = 0, Bx = 0;  // exhausting line slope and intercept
    double xm = 0, ym = 0;  // pinch point
    double Lmin = 0, Rmin = 0;
    double NFt = 0, NPTt = 0;  // fractional stages to the feed and to the bottoms at E = 1

    // Lmin when the run got past the first line of the minimum-reflux step.
    std::optional<double> PendienteRmin;

    // Staircase corners: index 1 is (xD, xD), odd indices lie on an operating
    // line, even ones on the equilibrium curve; unused entries are 0.
    std::array<double, kStaircaseEntries> PuntosX{};
    std::array<double, kStaircaseEntries> PuntosY{};
    int lastPointIndex = 0;

    // Results of a successful run.
    ResultTexts texts;
    double NPT_E1 = 0;  // NPTt at efficiency 1; 0 unless Completed
    ReportTables tables;
};

// Runs the whole calculation. `outcome` is overwritten; passing the same
// object again avoids reallocating its texts on every drag step.
void Calcular(const CalculationInputs& inputs, const CalculationSettings& settings,
              CalculationOutcome& outcome);

// The message of a recorded arithmetic failure: "ERROR: Nº = " followed by
// CadenaNumero of its code, " - " and its description.
std::string FailureMessage(const FailureRecord& failures);

// Text of the straight line y = m x + n ("y = 0.75x + 0.2125", "y = -x + 0.92").
std::string Recta(double m, double n, std::string_view decimalSymbol);

}  // namespace zelkor
