// The input panel of the main window (Picture2): the cards with their
// captions, symbols, input and result boxes, the slider tracks and knobs,
// the VLE option buttons, the edit-table picture button and the drawing of
// the column. PlaceControls lays it out once in fixed pixel positions.
#pragma once

#include <QLabel>
#include <QRadioButton>
#include <QWidget>
#include <array>

#include "core/Calculation.h"
#include "core/Controls.h"
#include "core/SliderMath.h"
#include "gui/widgets/LineControl.h"
#include "gui/widgets/PictureButton.h"
#include "gui/widgets/ShapeControl.h"
#include "gui/widgets/TextBox.h"

namespace zelkor {

// The captions and symbols of the panel, in the order of their old indices
// Label1(0) to Label1(31).
enum class PanelCaption {
    AlphaTitle,           // Label1(0): "Relative volatility"
    QTitle,               // Label1(1): "Thermal state: Parameter q"
    FeedTitle,            // Label1(2): "Mole fraction in feed"
    DistillateTitle,      // Label1(3)
    BottomsTitle,         // Label1(4)
    RefluxTitle,          // Label1(5): "Reflux ratio"
    RefluxStreams,        // Label1(6): "L     D" on the column drawing
    QLineTitle,           // Label1(7): hidden, for the reports
    EnrichingLineTitle,   // Label1(8): hidden
    ExhaustingLineTitle,  // Label1(9): hidden
    QPointTitle,          // Label1(10): hidden
    PinchTitle,           // Label1(11): hidden
    AlphaSymbol,          // Label1(12): "Alpha ="
    PlateCountTitle,      // Label1(13)
    EfficiencyTitle,      // Label1(14)
    ThermalState,         // Label1(15): the feed's thermal state, from q
    FeedSymbol,           // Label1(16): "Zf ="
    FeedPlateTitle,       // Label1(17)
    DistillateSymbol,     // Label1(18): "Xd ="
    RminTitle,            // Label1(19)
    FeedStream,           // Label1(20): "F" on the column drawing
    BottomsStream,        // Label1(21): "B" on the column drawing
    RefluxSymbol,         // Label1(22): "R = L/D ="
    RminSymbol,           // Label1(23): "Rmin ="
    PlateCountSymbol,     // Label1(24): "NTP =" / "NPT ="
    FeedPlateSymbol,      // Label1(25): "NF ="
    BottomsSymbol,        // Label1(26): "Xb ="
    MoreVolatileTitle,    // Label1(27)
    LessVolatileTitle,    // Label1(28)
    EquilibriumTitle,     // Label1(29): "Vapor-liquid equilibrium:"
    TableTitle,           // Label1(30): shown instead of AlphaTitle in table mode
    EfficiencySymbol,     // Label1(31): "E ="
};
inline constexpr int kPanelCaptionCount = 32;

// The cards of the panel (old Shape1 indices in the comments; there was no Shape1(10)).
enum class PanelCard {
    Equilibrium,  // Shape1(0): the VLE source options
    Feed,         // Shape1(1)
    Q,            // Shape1(2)
    Distillate,   // Shape1(3)
    Reflux,       // Shape1(4)
    Bottoms,      // Shape1(5)
    Efficiency,   // Shape1(6)
    Names,        // Shape1(7): the component names, filled darker
    Alpha,        // Shape1(8)
    Rmin,         // Shape1(9)
    PlateCount,   // Shape1(11)
    FeedPlate,    // Shape1(12)
};
inline constexpr int kPanelCardCount = 12;

class InputPanel : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kWidth = 506;   // pixels, fixed
    static constexpr int kHeight = 490;  // pixels, fixed

    explicit InputPanel(QWidget* parent = nullptr);

    // Lays out the cards and their contents (once, at load).
    void PlaceControls();

    TextBox* Box(InputBox box) const { return boxes_.at(IndexOf(box)); }
    QLabel* Caption(PanelCaption caption) const { return captions_.at(static_cast<int>(caption)); }
    ShapeControl* Card(PanelCard card) const { return cards_.at(static_cast<int>(card)); }
    LineControl* Track(Slider slider) const { return tracks_.at(IndexOf(slider)); }  // Line1(i)
    LineControl* BottomLine() const { return bottomLine_; }  // Line1(7), under the column strip
    QLabel* Knob(Slider slider) const { return knobs_.at(IndexOf(slider)); }  // Image2(i)
    QLabel* ColumnDrawing() const { return columnDrawing_; }                  // ImageT
    QWidget* EquilibriumOptions() const { return equilibriumOptions_; }       // Picture3
    QRadioButton* VolatilityOption() const { return volatilityOption_; }      // OptVOL
    QRadioButton* TableOption() const { return tableOption_; }                // OptTAB
    PictureButton& EditTableButton() const { return *editTableButton_; }

    // The seven input boxes as the calculation reads them.
    CalculationInputs CalculationTexts() const;
    // zF, xD and xB as their boxes hold them (the only inputs the drags read).
    CalculationInputs FractionTexts() const;
    // Writes the text a drag computed into its box; the box's change
    // handling re-places the knobs before the drag recalculates.
    void Write(const BoxWrite& write) const;

  signals:
    // The pointer moved over the panel's own background.
    void MouseMoved();

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void CreateControls();
    void PlaceCardContents();

    std::array<TextBox*, kInputBoxCount> boxes_{};
    std::array<QLabel*, kPanelCaptionCount> captions_{};
    std::array<ShapeControl*, kPanelCardCount> cards_{};
    std::array<LineControl*, kSliderCount> tracks_{};
    LineControl* bottomLine_ = nullptr;
    std::array<QLabel*, kSliderCount> knobs_{};
    QLabel* columnDrawing_ = nullptr;
    QWidget* equilibriumOptions_ = nullptr;
    QRadioButton* volatilityOption_ = nullptr;
    QRadioButton* tableOption_ = nullptr;
    PictureButton* editTableButton_ = nullptr;
};

}  // namespace zelkor
