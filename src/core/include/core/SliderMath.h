// Arithmetic of the seven parameter sliders of the input panel: knob position
// to value while dragging, and value to knob position when the boxes change.
// Qt-free; the main window's knob handlers call it on every pointer move.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/Calculation.h"
#include "core/Controls.h"
#include "core/Language.h"

namespace zelkor {

// The input box that `slider` writes.
InputBox SliderInputBox(Slider slider);

// A text that a drag writes into an input box; writing it runs the box's
// change handling (PlaceKnobs) before the drag recalculates.
struct BoxWrite {
    InputBox box = InputBox::Alpha;  // the box to write
    double value = 0;                // the value written, rounded and snapped
    std::string text;                // DisplayNumber(value, 5): the box's new text
};

// One slider's track and knob, in pixels of the input panel.
struct SliderTrack {
    float X1 = 0;           // left end of the track, pixels
    float X2 = 0;           // right end of the track (X2 > X1), pixels
    float Y = 0;            // row of the track; the knob's Top is Y + 1, pixels
    float knobWidth = 15;   // width of the knob picture, pixels
    float knobHeight = 14;  // height of the knob picture, pixels
};

// Indexed by IndexOf(slider).
using SliderTracks = std::array<SliderTrack, kSliderCount>;

// The tracks as the input panel lays them out: the left column (alpha, q, zF)
// from 15 to 155, the right column (R, xD, E, xB) from 348 to 488.
inline constexpr SliderTracks kSliderTracks = {{
    {15, 155, 125, 15, 14},   // 0 alpha
    {15, 155, 218, 15, 14},   // 1 q
    {15, 155, 306, 15, 14},   // 2 zF
    {348, 488, 206, 15, 14},  // 3 xD
    {348, 488, 123, 15, 14},  // 4 R
    {348, 488, 372, 15, 14},  // 5 E
    {348, 488, 456, 15, 14},  // 6 xB
}};

// Knob Left (single precision, pixels) for a dragged knob whose unclamped
// Left would be `proposedLeft` (pointer's screen x minus the grab offset):
// the knob's centre stays between the track's ends.
float ClampKnobLeft(const SliderTrack& track, double proposedLeft);

// The slider's percentage, 0 with the knob's centre on X1, 100 on X2.
double SliderPercent(const SliderTrack& track, float knobLeft);

// The value of `slider` with its knob at `knobLeft` (already clamped
// by ClampKnobLeft). Neighbour values are read from `boxes` (zF, xD, xB) and
// `rminText` (the Rmin box Text7). std::nullopt when the value overflows a
// double (an absurd Rmin), in which case the box is left as it is.
std::optional<BoxWrite> SliderDragValue(Slider slider, float knobLeft, const SliderTrack& track,
                                        const CalculationInputs& boxes, std::string_view rminText,
                                        std::string_view decimalSymbol);

// Where PlaceKnobs puts the knobs and what it says about the feed.
struct KnobPlacement {
    // New Left of each knob in pixels, by IndexOf(slider); std::nullopt keeps the knob where it is
    // (a reading failed, or its position cannot be computed from the values).
    std::array<std::optional<float>, kSliderCount> knobLeft;
    // New caption of the feed's thermal state (Label1(15)); std::nullopt
    // leaves it (a reading failed, or the language has no texts of its own).
    std::optional<std::string> thermalState;
};

// The order in which PlaceKnobs places the knobs.
inline constexpr std::array<Slider, kSliderCount> kKnobPlacementOrder = {
    Slider::Distillate, Slider::Bottoms, Slider::Feed, Slider::Alpha,
    Slider::Efficiency, Slider::Reflux,  Slider::Q};

// Knob positions for the values in the boxes (the slider formulas inverted)
// and the thermal-state text of q in `language`. Values that cannot
// be shown are replaced for the placement only (xD 0.81, xB 0.17, alpha at
// least 1.01, E in (0, 1] else 1, an Rmin of 0 or less counts as 1).
KnobPlacement PlaceKnobs(const CalculationInputs& boxes, std::string_view rminText,
                         Language language, const SliderTracks& tracks = kSliderTracks);

// The thermal-state caption (Label1(15)) for q: subcooled liquid, saturated liquid (q exactly 1),
// vapour-liquid mixture, saturated vapour (q exactly 0), superheated vapour.
// std::nullopt for a language other than Spanish and English.
std::optional<std::string> ThermalStateText(double q, Language language);

// v rounded half up (towards plus infinity) to `decimals` decimals; values
// too large to carry a fraction come back unchanged.
double RoundHalfUp(double v, int decimals);

}  // namespace zelkor
