// Picture2, the input panel of the main window: the cards with their
// captions, symbols, input and result boxes, the slider tracks and knobs,
// the VLE option buttons, the edit-table picture button and the drawing of
// the column. ColocarControles lays it out once in fixed pixel positions.
#pragma once

#include <QColor>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>
#include <array>

#include "gui/widgets/TextBox.h"
#include "gui/widgets/LineControl.h"
#include "gui/widgets/PictureButton.h"
#include "gui/widgets/ShapeControl.h"

namespace zelkor {

class InputPanel : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kWidth = 506;   // pixels, fixed
    static constexpr int kHeight = 490;  // pixels, fixed
    static inline const QColor kBackground{207, 232, 255};

    explicit InputPanel(QWidget* parent = nullptr);

    // Lays out the cards and their contents (once, at load).
    void ColocarControles();

    TextBox* Text(int number) const { return text_.at(number); }         // Text1 ... Text17
    QLabel* Label1(int index) const { return label1_.at(index); }        // Label1(0) ... Label1(31)
    ShapeControl* Shape1(int index) const { return shape1_.at(index); }  // no Shape1(10): nullptr
    LineControl* Line1(int index) const { return line1_.at(index); }  // tracks 0-6, bottom line 7
    QLabel* Image2(int index) const { return image2_.at(index); }     // knobs 0-6
    QLabel* ImageT() const { return imageT_; }
    QWidget* Picture3() const { return picture3_; }
    QRadioButton* OptVOL() const { return optVOL_; }
    QRadioButton* OptTAB() const { return optTAB_; }
    PictureButton& EditTableButton() const { return *editTableButton_; }  // Image1(3), LabelB(3)

  signals:
    // The pointer moved over the panel's own background (Picture2_MouseMove).
    void MouseMoved();

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void CreateControls();
    void PlaceCardContents();

    std::array<TextBox*, 18> text_{};  // index = box number; index 0 unused
    std::array<QLabel*, 32> label1_{};
    std::array<ShapeControl*, 13> shape1_{};
    std::array<LineControl*, 8> line1_{};
    std::array<QLabel*, 7> image2_{};
    QLabel* imageT_ = nullptr;
    QWidget* picture3_ = nullptr;
    QRadioButton* optVOL_ = nullptr;
    QRadioButton* optTAB_ = nullptr;
    PictureButton* editTableButton_ = nullptr;
};

}  // namespace zelkor
