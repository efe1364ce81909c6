// The named input boxes, sliders and diagram markers of the main window, as
// the core's drag arithmetic and the windows both speak of them. The old
// control names stay in the comments, where they tie a box to the project
// files and the report texts.
#pragma once

#include <array>

namespace zelkor {

// The text boxes of the input panel, in the order of their old numbers
// Text1 to Text17 (the separator switch and Clear walk the first fifteen).
enum class InputBox {
    Alpha,             // Text1: relative volatility
    Q,                 // Text2: thermal state of the feed
    Feed,              // Text3: zF, feed mole fraction
    Distillate,        // Text4: xD, distillate mole fraction
    Bottoms,           // Text5: xB, bottoms mole fraction
    Reflux,            // Text6: R = L/D
    Rmin,              // Text7: minimum reflux ratio (result)
    QLine,             // Text8: q-line equation (hidden, for the reports)
    EnrichingLine,     // Text9: enriching line equation (hidden)
    ExhaustingLine,    // Text10: exhausting line equation (hidden)
    QPoint,            // Text11: "xq = ...;   yq = ..." (hidden)
    Pinch,             // Text12: "xm = ...;   ym = ..." (hidden)
    FeedPlate,         // Text13: NF, counted from the top (result)
    PlateCount,        // Text14: NPT, reboiler included (result)
    Efficiency,        // Text15: overall plate efficiency E
    MoreVolatileName,  // Text16: name of the more volatile component
    LessVolatileName,  // Text17: name of the less volatile component
};
inline constexpr int kInputBoxCount = 17;

// The boxes that hold numbers (Text1 to Text15), in order.
inline constexpr std::array<InputBox, 15> kNumberBoxes = {
    InputBox::Alpha,          InputBox::Q,          InputBox::Feed,
    InputBox::Distillate,     InputBox::Bottoms,    InputBox::Reflux,
    InputBox::Rmin,           InputBox::QLine,      InputBox::EnrichingLine,
    InputBox::ExhaustingLine, InputBox::QPoint,     InputBox::Pinch,
    InputBox::FeedPlate,      InputBox::PlateCount, InputBox::Efficiency,
};

// The seven parameter sliders of the input panel (knobs Image2(i), tracks Line1(i)).
enum class Slider {
    Alpha,       // 0: relative volatility, writes InputBox::Alpha
    Q,           // 1: thermal-state parameter, writes InputBox::Q
    Feed,        // 2: zF, writes InputBox::Feed
    Distillate,  // 3: xD, writes InputBox::Distillate
    Reflux,      // 4: R, writes InputBox::Reflux
    Efficiency,  // 5: E, writes InputBox::Efficiency
    Bottoms,     // 6: xB, writes InputBox::Bottoms
};
inline constexpr int kSliderCount = 7;
inline constexpr std::array<Slider, kSliderCount> kAllSliders = {
    Slider::Alpha,  Slider::Q,          Slider::Feed,    Slider::Distillate,
    Slider::Reflux, Slider::Efficiency, Slider::Bottoms,
};

// The four point markers of the diagram (Label2(i)).
enum class Marker {
    Bottoms,     // 0: (xB, xB), writes InputBox::Bottoms
    QPoint,      // 1: (xq, yq), writes InputBox::Q then InputBox::Reflux
    Distillate,  // 2: (xD, xD), writes InputBox::Distillate
    Feed,        // 3: (zF, zF), writes InputBox::Feed
};
inline constexpr int kMarkerCount = 4;
inline constexpr std::array<Marker, kMarkerCount> kAllMarkers = {Marker::Bottoms, Marker::QPoint,
                                                                 Marker::Distillate, Marker::Feed};

// Position of a box, slider or marker in arrays laid out in enum order.
constexpr int IndexOf(InputBox box) { return static_cast<int>(box); }
constexpr int IndexOf(Slider slider) { return static_cast<int>(slider); }
constexpr int IndexOf(Marker marker) { return static_cast<int>(marker); }

}  // namespace zelkor
