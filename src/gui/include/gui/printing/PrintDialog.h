// The print dialog (frmImprimir): the printer, the number of copies (1 to
// 1999, a box mirrored by an inverted spin control), collate with its
// picture, black and white, and Print or Cancel. It is created afresh for
// every print command and shown modally through the interaction seam; the
// caller reads Choice() once it has closed.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "core/Language.h"
#include "gui/printing/PrintOptions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace zelkor {

class Interaction;
class PictureButton;
class ShapeControl;

// What the dialog leaves for the print command.
struct PrintChoice : PrintOptions {
    // The printer made current: the one chosen in the list, also when the
    // dialog was then cancelled; the current printer it opened with when no
    // entry was chosen.
    QString printerName;
};

// The installed printers as the dialog lists them.
struct PrinterList {
    QStringList names;  // device names of the installed printers
    QString current;    // device name of the current printer

    // The printers of the system's print service, the default one current.
    static PrinterList Installed();
};

class PrintDialog : public QDialog {
    Q_OBJECT

  public:
    // Loads the dialog (Form_Load) with its defaults: " 1" copies, collate
    // on, black and white off, the current printer selected. Its message
    // goes through `interaction`, which outlives the dialog.
    PrintDialog(Interaction& interaction, Language language, const PrinterList& printers,
                QWidget* parent = nullptr);
    ~PrintDialog() override;

    const PrintChoice& Choice() const { return choice_; }

    // ---- Actions ----
    // Print (Aceptar): takes the options; closes accepted with 1 to 1999
    // copies, otherwise shows the copies message and stays open.
    void Print();
    // Spanish captions (Set2SPANISH).
    void UseSpanishCaptions();
    // Cancel (Cancelar); Escape anywhere in the dialog runs it too.
    void Cancel();

    // The copies on the spin control, 1 to 1999.
    int SpinCopies() const;

    // ---- Controls ----
    QLabel* PrinterLabel() const { return printerLabel_; }      // Label2
    QComboBox* PrinterBox() const { return printerBox_; }       // Combo1
    ShapeControl* CopiesFrame() const { return copiesFrame_; }  // Shape1(1)
    QLabel* CopiesLabel() const { return copiesLabel_; }        // Label1
    QLineEdit* CopiesBox() const { return copiesBox_; }         // Text1
    // VScroll1: its value is minus the copies, so that the top arrow adds one.
    QScrollBar* CopiesSpin() const { return copiesSpin_; }
    QCheckBox* CollateBox() const { return collateBox_; }              // ChkCOLLATE
    QLabel* CollatedPicture() const { return collatedPicture_; }       // ImgCOLLATE(1)
    QLabel* UncollatedPicture() const { return uncollatedPicture_; }   // ImgCOLLATE(0)
    QCheckBox* BlackAndWhiteBox() const { return blackAndWhiteBox_; }  // ChK_BN
    PictureButton& PrintButton() const { return *buttons_[0]; }        // Image1(0), Label3(0)
    PictureButton& CancelButton() const { return *buttons_[1]; }       // Image1(1), Label3(1)

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void CreateControls();
    void FillPrinterList(const PrinterList& printers);
    void PrinterChosen();                           // Combo1_Click
    void CopiesTextChanged();                       // Text1_Change
    void SpinChanged();                             // VScroll1_Change
    void NormaliseCopies();                         // Text1_LostFocus
    void StepCopies(int step);                      // Up and Down in the box
    bool CopiesKeyPress(QKeyEvent* event);          // true: the key is used up
    void SetSpinCopies(std::optional<int> copies);  // no effect outside 1 to 1999
    std::optional<int> CopiesInBox() const;         // the number read from the box
    void ShowCollatePicture();                      // ChkCOLLATE_Click

    Interaction& interaction_;
    Language language_;
    PrintChoice choice_;
    bool centred_ = false;  // the window was centred on its screen once

    QLabel* printerLabel_ = nullptr;
    QComboBox* printerBox_ = nullptr;
    ShapeControl* copiesFrame_ = nullptr;
    QLabel* copiesLabel_ = nullptr;
    QLineEdit* copiesBox_ = nullptr;
    QScrollBar* copiesSpin_ = nullptr;
    QCheckBox* collateBox_ = nullptr;
    QLabel* collatedPicture_ = nullptr;
    QLabel* uncollatedPicture_ = nullptr;
    QCheckBox* blackAndWhiteBox_ = nullptr;
    std::array<PictureButton*, 2> buttons_{};
};

}  // namespace zelkor
