#include "core/SliderMath.h"

#include <cmath>
#include <limits>

#include "core/NumberText.h"

namespace zelkor {

namespace {

// Knob positions are single precision, like the controls they move. A finite
// double beyond the float range saturates to an infinity instead of being an
// undefined conversion.
float ToSingle(double v) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (v > kLargest) return std::numeric_limits<float>::infinity();
    if (v < -kLargest) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

double Read(std::string_view text) { return ReadTypedNumber(text).value; }

bool StrictlyBetweenZeroAndOne(double v) { return v > 0 && v < 1; }

// A value span this close to zero is the rounding noise of subtracting equal
// mole fractions (0.999 - 0.998 - 0.001 is 8.7E-19, not 0): the span is empty
// and no knob position can be computed from it.
constexpr double kEmptySpan = 1E-12;

// R rounded to hundredths drops to the whole number at or below it when its
// fraction is under 0.15 (2.12 becomes 2, 2.16 stays). The fraction is taken
// in whole hundredths so that 3.15, stored as 3.1499999..., stays 3.15.
double SnapRefluxToWhole(double r) {
    if (!(std::fabs(r) < 1E15)) return r;  // no fraction left at this size
    const double hundredths = std::nearbyint(r * 100);
    const double whole = std::floor(hundredths / 100);
    if (hundredths - whole * 100 < 15) return whole;
    return r;
}

// The unrounded value of `slider` with the knob at percentage p.
double RawSliderValue(Slider slider, double p, const CalculationInputs& boxes,
                      std::string_view rminText) {
    switch (slider) {
        case Slider::Alpha:
            return p / 5.265929437 + 1.01;
        case Slider::Q:
            return (p - 50) / 25 + 0.5;
        case Slider::Feed: {
            // Without usable neighbours the feed still keeps inside (0, 1).
            double xD = Read(boxes.distillate);
            double xB = Read(boxes.bottoms);
            if (!StrictlyBetweenZeroAndOne(xD)) xD = 0.999;
            if (!StrictlyBetweenZeroAndOne(xB)) xB = 0.001;
            return xB + (xD - xB - 0.002) * p / 100 + 0.001;
        }
        case Slider::Distillate: {
            double zF = Read(boxes.feed);
            if (!StrictlyBetweenZeroAndOne(zF)) zF = 0.5;
            return zF + (0.999 - zF - 0.001) * p / 100 + 0.001;
        }
        case Slider::Reflux: {
            // A cleared Rmin box reads 0 and works as 1; a negative Rmin gives
            // a negative R, which the calculation reports.
            double rmin = Read(rminText);
            if (rmin == 0) rmin = 1;
            const double t = p / 10 + 1.001;
            return t * std::sqrt(t) * rmin;
        }
        case Slider::Efficiency:
            return p * 0.99 / 100 + 0.01;
        case Slider::Bottoms: {
            double zF = Read(boxes.feed);
            if (!StrictlyBetweenZeroAndOne(zF)) zF = 0.5;
            return (zF - 0.001 - 0.001) * p / 100 + 0.001;
        }
        default:
            return NAN;
    }
}

// The slider's value after its rounding and its catches.
double FinishSliderValue(Slider slider, double v) {
    switch (slider) {
        case Slider::Q:
            // q catches the saturated states 1 and 0.
            v = RoundHalfUp(v, 2);
            if (std::fabs(v - 1) < 0.05) v = 1;
            if (std::fabs(v) < 0.05) v = 0;
            return v;
        case Slider::Reflux:
            return SnapRefluxToWhole(RoundHalfUp(v, 2));
        case Slider::Efficiency:
            v = RoundHalfUp(v, 2);
            if (v <= 0) v = 0.01;
            if (v > 1) v = 1;
            return v;
        case Slider::Feed:
        case Slider::Distillate:
        case Slider::Bottoms:
            return RoundHalfUp(v, 3);
        default:
            return RoundHalfUp(v, 2);
    }
}

// The values the knobs are placed from, after the readings of the boxes.
struct PlacementValues {
    double zF, xD, xB, q, alpha, E;
    double R, rmin;
};

// Centre of a fraction knob X1 + (value - low) / m, m = span / (X2 - X1);
// std::nullopt when the span is empty or the centre overflows.
std::optional<double> CentreFromSpan(double from, double offset, double span,
                                     const SliderTrack& track) {
    if (std::fabs(span) < kEmptySpan) return std::nullopt;
    const double m = span / (static_cast<double>(track.X2) - track.X1);
    const double c = from + offset / m;
    if (!std::isfinite(c)) return std::nullopt;
    return c;
}

// Centre of knob i for the placement values; std::nullopt when it cannot be
// computed (empty value span, R / Rmin negative, overflow).
std::optional<double> KnobCentre(Slider slider, const PlacementValues& v,
                                 const SliderTrack& track) {
    const double x1 = track.X1;
    const double x2 = track.X2;
    switch (slider) {
        case Slider::Distillate:
            return CentreFromSpan(x2, v.xD - 0.999, 0.999 - v.zF - 0.001, track);
        case Slider::Bottoms:
            return CentreFromSpan(x1, v.xB - 0.001, v.zF - 0.001 - 0.001, track);
        case Slider::Feed:
            return CentreFromSpan(x1, v.zF - v.xB - 0.001, v.xD - 0.001 - v.xB - 0.001, track);
        case Slider::Alpha:
            return CentreFromSpan(x1, v.alpha - 1.01, 20 - 1.01, track);
        case Slider::Efficiency:
            return CentreFromSpan(x1, v.E - 0.01, 1 - 0.01, track);
        case Slider::Q:
            return CentreFromSpan(x1, v.q - (-1.5), 2.5 - (-1.5), track);
        case Slider::Reflux: {
            // The fractional power of a negative ratio has no value.
            const double ratio = v.R / v.rmin;
            if (!std::isfinite(ratio) || ratio < 0) return std::nullopt;
            const double p = (std::pow(ratio, 2.0 / 3.0) - 1.001) * 10;
            const double c = x1 + (x2 - x1) * p / 100;
            if (!std::isfinite(c)) return std::nullopt;
            return c;
        }
        default:
            return std::nullopt;
    }
}

// Knob Left for a centre, the centre kept on the track.
float LeftFromCentre(double centre, const SliderTrack& track) {
    float c = ToSingle(centre);
    if (c < track.X1) c = track.X1;
    if (c > track.X2) c = track.X2;
    return c - track.knobWidth / 2;
}

}  // namespace

InputBox SliderInputBox(Slider slider) {
    switch (slider) {
        case Slider::Alpha:
            return InputBox::Alpha;
        case Slider::Q:
            return InputBox::Q;
        case Slider::Feed:
            return InputBox::Feed;
        case Slider::Distillate:
            return InputBox::Distillate;
        case Slider::Reflux:
            return InputBox::Reflux;
        case Slider::Efficiency:
            return InputBox::Efficiency;
        default:
            return InputBox::Bottoms;
    }
}

double RoundHalfUp(double v, int decimals) {
    // From 1E15 on a double carries no decimals worth rounding, and the
    // scaled value could overflow (which RoundToPlace would turn into 0).
    if (!(std::fabs(v) < 1E15)) return v;
    return RoundToPlace(v, -1.0 - decimals);
}

float ClampKnobLeft(const SliderTrack& track, double proposedLeft) {
    const float half = track.knobWidth / 2;
    float left = ToSingle(proposedLeft);
    if (left + half < track.X1) left = track.X1 - half;
    if (left + half > track.X2) left = track.X2 - half;
    return left;
}

double SliderPercent(const SliderTrack& track, float knobLeft) {
    return (static_cast<double>(knobLeft) - track.X1 + track.knobWidth / 2) /
           (static_cast<double>(track.X2) - track.X1) * 100;
}

std::optional<BoxWrite> SliderDragValue(Slider slider, float knobLeft, const SliderTrack& track,
                                        const CalculationInputs& boxes, std::string_view rminText,
                                        std::string_view decimalSymbol) {
    if (IndexOf(slider) < 0 || IndexOf(slider) >= kSliderCount) return std::nullopt;
    const double p = SliderPercent(track, knobLeft);
    const double raw = RawSliderValue(slider, p, boxes, rminText);
    if (!std::isfinite(raw)) return std::nullopt;
    BoxWrite write;
    write.box = SliderInputBox(slider);
    write.value = FinishSliderValue(slider, raw);
    write.text = DisplayNumber(write.value, 5, decimalSymbol);
    return write;
}

std::optional<std::string> ThermalStateText(double q, Language language) {
    if (!HasInterfaceTexts(language)) return std::nullopt;
    const bool spanish = language == Language::Spanish;
    if (q < 0) return spanish ? "Vapor sobrecalentado" : "Superheated vapor";
    if (q == 0)
        return spanish ? "Vapor saturado en su punto de rocío" : "Saturated vapor at its dew point";
    if (q < 1) return spanish ? "Mezcla líquido-vapor" : "Vapor-liquid mixture";
    if (q == 1)
        return spanish ? "Líquido saturado en su punto de burbuja"
                       : "Saturated liquid at its bubble point";
    return spanish ? "Líquido subenfriado" : "Subcooled liquid";
}

KnobPlacement PlaceKnobs(const CalculationInputs& boxes, std::string_view rminText,
                         Language language, const SliderTracks& tracks) {
    KnobPlacement placement;

    // Any unreadable box leaves every knob and the thermal-state text alone.
    const NumberReading readings[] = {
        ReadTypedNumber(boxes.feed),    ReadTypedNumber(boxes.distillate),
        ReadTypedNumber(boxes.bottoms), ReadTypedNumber(boxes.q),
        ReadTypedNumber(boxes.alpha),   ReadTypedNumber(boxes.efficiency)};
    for (const NumberReading& reading : readings) {
        if (reading.failed) return placement;
    }

    PlacementValues v{};
    v.zF = readings[0].value;
    v.xD = readings[1].value;
    v.xB = readings[2].value;
    v.q = readings[3].value;
    v.alpha = readings[4].value;
    v.E = readings[5].value;
    // Values no knob can show are replaced for the placement only; the boxes
    // keep their texts.
    if (!StrictlyBetweenZeroAndOne(v.xD)) v.xD = 0.81;
    if (!StrictlyBetweenZeroAndOne(v.xB)) v.xB = 0.17;
    if (v.alpha < 1.01) v.alpha = 1.01;
    if (v.E <= 0 || v.E > 1) v.E = 1;
    v.rmin = Read(rminText);
    if (v.rmin <= 0) v.rmin = 1;
    v.R = Read(boxes.reflux);

    for (Slider slider : kKnobPlacementOrder) {
        const SliderTrack& track = tracks[IndexOf(slider)];
        if (const std::optional<double> centre = KnobCentre(slider, v, track)) {
            placement.knobLeft[IndexOf(slider)] = LeftFromCentre(*centre, track);
        }
    }
    placement.thermalState = ThermalStateText(v.q, language);
    return placement;
}

}  // namespace zelkor
