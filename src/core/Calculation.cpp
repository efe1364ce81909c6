#include "core/Calculation.h"

#include <algorithm>
#include <cmath>

#include "core/NumberText.h"
#include "core/ReportTables.h"

namespace zelkor {

namespace {

// A check message in both languages; a language that is neither gets no text.
struct Message {
    const char* spanish;
    const char* english;
};

constexpr Message kInvalidData{"ERROR: Datos no válidos", "ERROR: Invalid data"};
constexpr Message kNegativeReflux{"ERROR: Relación de reflujo negativa",
                                  "ERROR: Negative reflux ratio"};
constexpr Message kFeedOutOfRange{"ERROR: Fracción molar de alimentación fuera de rango",
                                  "ERROR: Mole fraction in feed is out of range"};
constexpr Message kDistillateOutOfRange{"ERROR: Fracción molar de destilado fuera de rango",
                                        "ERROR: Mole fraction in distillate is out of range"};
constexpr Message kBottomsOutOfRange{"ERROR: Fracción molar de fondos fuera de rango",
                                     "ERROR: Mole fraction in bottoms is out of range"};
constexpr Message kVolatilityOutOfRange{"ERROR: Volatilidad relativa fuera de rango",
                                        "ERROR: Relative volatility is out of range"};
constexpr Message kBottomsAboveFeed{
    "ERROR: Fracción molar de fondos mayor que la de alimentación",
    "ERROR:  Mole fraction in bottoms is greater than mole fraction in feed"};
constexpr Message kFeedAboveDistillate{
    "ERROR: Fracción molar de alimentación mayor que la de destilado",
    "ERROR:  Mole fraction in feed is greater than mole fraction in distillate"};
constexpr Message kEfficiencyOutOfRange{"ERROR: Eficiencia de plato global fuera de rango",
                                        "ERROR:  Overall plate efficiency is out of range"};
constexpr Message kUnknownError{"ERROR desconocido", "Unknown error"};
constexpr Message kLinesBelowBottoms{
    "ERROR: Rectas operativas se cortan debajo de fracción molar de corriente de fondos",
    "ERROR: Operating lines intersect at a point below the bottoms composition"};
constexpr Message kQuadraticPinch{
    "ERROR: No se puede calcular el reflujo mínimo (ecuación cuadrática)",
    "ERROR: Unable to calculate the minimum reflux ratio (quadratic equation)"};
constexpr Message kEnrichingSlopeOne{"ERROR: Línea operativa de enriquecimiento de pendiente 1",
                                     "ERROR: Slope of enriching operating line is 1"};
constexpr Message kRefluxBelowMinimum{"ERROR: Relación de reflujo inferior a la mínima",
                                      "ERROR: Reflux ratio is out of range"};
constexpr Message kNegativeMinimumReflux{"ERROR: La relación de reflujo mínima es negativa",
                                         "ERROR: The minimum reflux ratio is negative"};
constexpr Message kTooManyPlates{"ERROR: Imposible calcular el número de platos",
                                 "ERROR: Unable to calculate the number of theoretical plates"};

// More plates than any run can count: the stage limit with room to spare.
constexpr double kMostPlates = 2.0 * kStageStepLimit;

// One run of the calculation over its outcome; each step returns false when
// it wrote a message and the run ends there.
class Run {
  public:
    Run(const CalculationInputs& inputs, const CalculationSettings& settings,
        CalculationOutcome& out)
        : inputs_(inputs), settings_(settings), out_(out) {}

    void Execute() {
        Reset();
        if (!ReadInputs()) return;
        out_.progress = CalculationProgress::PointsPlaced;
        if (!Validate()) return;
        model_ = EquilibriumModelFor(settings_, out_.alpha);
        SampleCurve();
        out_.progress = CalculationProgress::CurveDrawn;
        if (!ComputeLines()) return;
        if (!ComputePinch()) return;
        if (!ComputeMinimumReflux()) return;
        if (!StepStages()) return;
        if (!ConstructionInsideTheDiagram()) return;
        if (failures_.HasFailure()) {
            out_.message = FailureMessage(failures_);
            return;
        }
        WriteResults();
        out_.progress = CalculationProgress::Completed;
    }

  private:
    void Reset() {
        out_.progress = CalculationProgress::InputsUnread;
        out_.message.clear();
        out_.alpha = out_.q = out_.zF = out_.xD = out_.xB = out_.R = out_.E = 0;
        out_.enrichingSlope = out_.enrichingIntercept = out_.qLineSlope = out_.qLineIntercept =
            out_.xq = out_.yq = 0;
        out_.exhaustingSlope = out_.exhaustingIntercept = out_.xm = out_.ym = out_.minimumSlope =
            out_.Rmin = 0;
        out_.feedStages = out_.totalStages = 0;
        out_.verticalQLine = false;
        out_.minimumRefluxSlope.reset();
        out_.stepX.fill(0);
        out_.stepY.fill(0);
        out_.lastPointIndex = 0;
        out_.platesAtFullEfficiency = 0;
    }

    bool Say(const Message& message) {
        switch (settings_.language) {
            case Language::Spanish:
                out_.message = message.spanish;
                break;
            case Language::English:
                out_.message = message.english;
                break;
            case Language::German:
            case Language::Other:
                out_.message.clear();
                break;
        }
        return false;
    }

    bool ReadInputs() {
        const std::string* texts[] = {&inputs_.alpha,      &inputs_.q,       &inputs_.feed,
                                      &inputs_.distillate, &inputs_.bottoms, &inputs_.reflux,
                                      &inputs_.efficiency};
        double* values[] = {&out_.alpha, &out_.q, &out_.zF, &out_.xD, &out_.xB, &out_.R, &out_.E};
        for (int i = 0; i < 7; ++i) {
            const NumberReading reading = ReadTypedNumber(*texts[i]);
            if (reading.failed) return Say(kInvalidData);
            *values[i] = reading.value;
        }
        return true;
    }

    bool Validate() {
        const CalculationOutcome& o = out_;
        if (!(o.R > 0)) return Say(kNegativeReflux);
        if (!(o.zF > 0 && o.zF < 1)) return Say(kFeedOutOfRange);
        if (!(o.xD > 0 && o.xD < 1)) return Say(kDistillateOutOfRange);
        if (!(o.xB > 0 && o.xB < 1)) return Say(kBottomsOutOfRange);
        if (!(o.alpha > 1)) return Say(kVolatilityOutOfRange);
        if (!(o.xB < o.zF)) return Say(kBottomsAboveFeed);
        if (!(o.zF < o.xD)) return Say(kFeedAboveDistillate);
        if (!(o.E > 0 && o.E <= 1)) return Say(kEfficiencyOutOfRange);
        // An efficiency so small that the plate counts divided by it overflow
        // (1E-320) cannot give a plate number either.
        if (!std::isfinite(kMostPlates / o.E)) return Say(kEfficiencyOutOfRange);
        return true;
    }

    // The curve as drawn: (0, 0), then x = 0.02 in steps of 0.01 while
    // x <= 1.0001; a failed sample repeats the previous y.
    void SampleCurve() {
        out_.curve[0] = {0, 0};
        double y = 0;
        int i = 1;
        for (double x = 0.02; x <= 1.0001 && i < kCurvePoints; x += 0.01, ++i) {
            FailureRecord::Assign(y, model_.Y(x, failures_));
            out_.curve[i] = {x, y};
        }
        for (; i < kCurvePoints; ++i) out_.curve[i] = out_.curve[i - 1];
    }

    bool ComputeLines() {
        FailureRecord& f = failures_;
        CalculationOutcome& o = out_;
        FailureRecord::Assign(o.enrichingSlope, f.Divide(o.R, f.Add(o.R, 1)));
        FailureRecord::Assign(o.enrichingIntercept, f.Divide(o.xD, f.Add(o.R, 1)));
        if (o.q == 1) {
            o.verticalQLine = true;
            o.qLineSlope = kVerticalSlope;
        } else {
            FailureRecord::Assign(o.qLineSlope, f.Divide(o.q, f.Subtract(o.q, 1)));
            FailureRecord::Assign(o.qLineIntercept, f.Divide(-o.zF, f.Subtract(o.q, 1)));
        }
        if (o.q + o.R == 0) return Say(kUnknownError);
        FailureRecord::Assign(o.xq, f.Divide(f.Add(f.Multiply(f.Add(o.R, 1), o.zF),
                                                   f.Multiply(f.Subtract(o.q, 1), o.xD)),
                                             f.Add(o.q, o.R)));
        FailureRecord::Assign(o.yq,
                              f.Add(f.Multiply(o.enrichingSlope, o.xq), o.enrichingIntercept));
        if (!(o.xq > o.xB)) return Say(kLinesBelowBottoms);
        FailureRecord::Assign(o.exhaustingSlope,
                              f.Divide(f.Subtract(o.yq, o.xB), f.Subtract(o.xq, o.xB)));
        FailureRecord::Assign(o.exhaustingIntercept,
                              f.Subtract(o.xB, f.Multiply(o.xB, o.exhaustingSlope)));
        return true;
    }

    bool ComputePinch() {
        FailureRecord& f = failures_;
        CalculationOutcome& o = out_;
        if (o.verticalQLine) {
            o.xm = o.zF;
            FailureRecord::Assign(o.ym, model_.Y(o.zF, f));
            return true;
        }
        if (model_.IsTableMode()) {
            SearchTablePinch();
            return true;
        }
        // The q-line meets the curve where a x^2 + b x + c = 0.
        const double a = f.Multiply(f.Subtract(o.alpha, 1), o.q);
        const double b = f.Subtract(f.Add(f.Multiply(f.Subtract(1, o.alpha), o.zF), o.q),
                                    f.Multiply(f.Subtract(o.q, 1), o.alpha));
        const double c = -o.zF;
        if (a == 0) {
            FailureRecord::Assign(o.xm, f.Divide(-c, b));
        } else {
            const double d = f.Subtract(f.Multiply(b, b), f.Multiply(f.Multiply(4, a), c));
            if (d < 0) return Say(kQuadraticPinch);
            const double root = f.SquareRoot(d);
            FailureRecord::Assign(o.xm, f.Divide(f.Divide(f.Subtract(root, b), 2), a));
            if (!(o.xm > 0 && o.xm < 1)) {
                FailureRecord::Assign(o.xm, f.Divide(f.Divide(f.Subtract(-b, root), 2), a));
                if (!(o.xm > 0 && o.xm < 1)) return Say(kQuadraticPinch);
            }
        }
        FailureRecord::Assign(o.ym, f.Divide(f.Multiply(o.alpha, o.xm),
                                             f.Add(f.Multiply(f.Subtract(o.alpha, 1), o.xm), 1)));
        return true;
    }

    // Closest approach of the table curve to the q-line: a coarse pass every
    // 0.01, then a fine pass every 0.0005 around it, kept inside [0, 1].
    void SearchTablePinch() {
        FailureRecord& f = failures_;
        CalculationOutcome& o = out_;
        double best = 1000;
        double y = 0;
        // Where the curve first crosses the q-line: between coarse samples
        // `crossingLow` and `crossingHigh` (-1 while no crossing was seen).
        double crossingLow = -1, crossingHigh = -1;
        double previousX = 0, previousSide = 0;
        bool first = true;
        for (double x = 0; x <= 1; x += 0.01) {
            FailureRecord::Assign(y, model_.Y(x, f));
            const double side = y - (o.qLineSlope * x + o.qLineIntercept);
            const double distance = std::abs(side);
            if (distance < best) {
                o.xm = x;
                best = distance;
            }
            if (!first && crossingLow < 0 && (side == 0 || (side > 0) != (previousSide > 0))) {
                crossingLow = side == 0 ? x : previousX;
                crossingHigh = x;
            }
            first = false;
            previousX = x;
            previousSide = side;
        }
        // A steep stretch of the table can hide the first crossing between two
        // coarse samples while the closest coarse sample lies far away; then
        // the crossing is found on the lookup table's own grid.
        if (crossingLow >= 0 && o.xm != crossingLow && o.xm != crossingHigh)
            o.xm = CrossingOnTheLookupGrid(crossingLow, crossingHigh);
        best = 1000;
        const double low = o.xm - 0.015;
        const double high = o.xm + 0.015;
        for (double x = low; x <= high; x += 0.0005) {
            if (x < 0 || x > 1) continue;
            FailureRecord::Assign(y, model_.Y(x, f));
            const double onLine = o.qLineSlope * x + o.qLineIntercept;
            const double distance = std::abs(y - onLine);
            if (distance < best) {
                o.xm = x;
                o.ym = onLine;
                best = distance;
            }
        }
    }

    // The grid point of the lookup table between `low` and `high` (mole
    // fractions) where the curve comes closest to the q-line; the first wins.
    double CrossingOnTheLookupGrid(double low, double high) {
        CalculationOutcome& o = out_;
        FailureRecord ignored;
        double best = 1000, at = low;
        const int first = static_cast<int>(std::floor(low * 1000));
        const int last = static_cast<int>(std::ceil(high * 1000));
        for (int i = std::max(first, 0); i <= std::min(last, kLookupEntries - 1); ++i) {
            const double x = i / 1000.0;
            const double y = model_.Y(x, ignored);
            const double distance = std::abs(y - (o.qLineSlope * x + o.qLineIntercept));
            if (distance < best) {
                best = distance;
                at = x;
            }
        }
        return at;
    }

    // A construction whose q-point or pinch lies outside the diagram, or whose
    // feed stage is not between the top and the bottom of the column, is no
    // design: the reflux does not fit the column.
    bool ConstructionInsideTheDiagram() {
        const CalculationOutcome& o = out_;
        const auto inside = [](double v) { return v >= 0 && v <= 1; };
        if (!inside(o.xq) || !inside(o.yq) || !inside(o.xm) || !inside(o.ym))
            return Say(kRefluxBelowMinimum);
        if (!(o.feedStages >= 0 && o.feedStages <= o.totalStages)) return Say(kRefluxBelowMinimum);
        return true;
    }

    bool ComputeMinimumReflux() {
        FailureRecord& f = failures_;
        CalculationOutcome& o = out_;
        FailureRecord::Assign(o.minimumSlope,
                              f.Divide(f.Subtract(o.xD, o.ym), f.Subtract(o.xD, o.xm)));
        o.minimumRefluxSlope = o.minimumSlope;
        if (o.minimumSlope == 1) return Say(kEnrichingSlopeOne);
        FailureRecord::Assign(o.Rmin, f.Divide(o.minimumSlope, f.Subtract(1, o.minimumSlope)));
        if (!(o.R > o.Rmin)) return Say(kRefluxBelowMinimum);
        if (!(o.Rmin > 0)) return Say(kNegativeMinimumReflux);
        return true;
    }

    void AddPoint(double x, double y) {
        const int index = ++out_.lastPointIndex;
        out_.stepX[index] = x;
        // The closing point of a steep exhausting line often falls below the
        // x axis; only the stored point is clamped.
        out_.stepY[index] = y < 0 ? 0 : y;
    }

    // Steps down one operating line (slope, intercept) while x >= limit.
    // Returns false when the stage limit is passed.
    bool StepSection(double slope, double intercept, double limit, double& x, double& xPrevious,
                     double& y, double& counter) {
        FailureRecord& f = failures_;
        do {
            xPrevious = x;
            FailureRecord::Assign(y, f.Add(f.Multiply(slope, x), intercept));
            AddPoint(x, y);
            FailureRecord::Assign(x, model_.X(y, f));
            counter += 1;
            AddPoint(x, y);
            if (counter > kStageStepLimit) return Say(kTooManyPlates);
        } while (x >= limit);
        return true;
    }

    bool StepStages() {
        FailureRecord& f = failures_;
        CalculationOutcome& o = out_;
        double counter = 0;
        double x = o.xD, xPrevious = o.xD, y = 0;
        if (!StepSection(o.enrichingSlope, o.enrichingIntercept, o.xq, x, xPrevious, y, counter))
            return false;
        FailureRecord::Assign(
            o.feedStages, f.Add(f.Subtract(counter, 1),
                                f.Divide(f.Subtract(xPrevious, o.xq), f.Subtract(xPrevious, x))));
        if (x > o.xB) {
            if (!StepSection(o.exhaustingSlope, o.exhaustingIntercept, o.xB, x, xPrevious, y,
                             counter))
                return false;
        }
        FailureRecord::Assign(
            o.totalStages, f.Add(f.Subtract(counter, 1),
                                 f.Divide(f.Subtract(xPrevious, o.xB), f.Subtract(xPrevious, x))));
        FailureRecord::Assign(y, f.Add(f.Multiply(o.exhaustingSlope, x), o.exhaustingIntercept));
        AddPoint(x, y);
        return true;
    }

    void WriteResults() {
        CalculationOutcome& o = out_;
        const std::string_view symbol = settings_.decimalSymbol;
        o.platesAtFullEfficiency = o.totalStages;
        ResultTexts& t = o.texts;
        t.rmin = DisplayNumber(o.Rmin, 5, symbol);
        t.qLineEquation = o.verticalQLine
                              ? "x = " + DisplayNumber(o.zF, 5, symbol)
                              : LineEquationText(o.qLineSlope, o.qLineIntercept, symbol);
        t.enrichingLineEquation = LineEquationText(o.enrichingSlope, o.enrichingIntercept, symbol);
        t.exhaustingLineEquation =
            LineEquationText(o.exhaustingSlope, o.exhaustingIntercept, symbol);
        t.qPoint =
            "xq = " + DisplayNumber(o.xq, 5, symbol) + ";   yq = " + DisplayNumber(o.yq, 5, symbol);
        t.pinchPoint =
            "xm = " + DisplayNumber(o.xm, 5, symbol) + ";   ym = " + DisplayNumber(o.ym, 5, symbol);
        // A plate count that overflows (a vanishing efficiency) is not written.
        t.feedPlate.clear();
        t.plateCount.clear();
        FailureRecord ignored;
        if (const double nf = ignored.Divide(o.feedStages, o.E); !std::isnan(nf))
            t.feedPlate = DisplayNumber(nf, 3, symbol);
        if (const double npt = ignored.Divide(o.totalStages, o.E); !std::isnan(npt))
            t.plateCount = DisplayNumber(npt, 3, symbol);
        if (settings_.buildReportTables) {
            BuildPlateTables(o, symbol, o.tables);
            BuildEquilibriumTables(model_, symbol, o.tables);
        }
    }

    const CalculationInputs& inputs_;
    const CalculationSettings& settings_;
    CalculationOutcome& out_;
    FailureRecord failures_;
    EquilibriumModel model_ = EquilibriumModel::RelativeVolatility(0);
};

}  // namespace

EquilibriumModel EquilibriumModelFor(const CalculationSettings& settings, double alpha) {
    return settings.tableMode && settings.lookup != nullptr
               ? EquilibriumModel::Table(*settings.lookup, alpha)
               : EquilibriumModel::RelativeVolatility(alpha);
}

void Calculate(const CalculationInputs& inputs, const CalculationSettings& settings,
               CalculationOutcome& outcome) {
    Run(inputs, settings, outcome).Execute();
}

std::string FailureMessage(const FailureRecord& failures) {
    return "ERROR: Nº = " + PlainNumberText(failures.Code()) + " - " + failures.Description();
}

std::string LineEquationText(double m, double n, std::string_view decimalSymbol) {
    std::string text = "y = ";
    if (m == 0) return text + DisplayNumber(n, 5, decimalSymbol);
    if (m < 0) text += '-';
    if (std::abs(m) != 1) text += DisplayNumber(std::abs(m), 5, decimalSymbol);
    text += "x ";
    if (n == 0) return text;
    text += n >= 0 ? "+ " : "- ";
    text += DisplayNumber(std::abs(n), 5, decimalSymbol);
    return text;
}

}  // namespace zelkor
