// The program's main window: the input panel on the left, the McCabe-Thiele
// diagram on the right, the menus and the two timers. It owns the document
// state, the drag state, the lookup tables and the results the reports read;
// the panel layout, the diagram widget, the renderer and the core do the work.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>

#include "core/Calculation.h"
#include "core/Language.h"
#include "core/SliderMath.h"
#include "core/VleModel.h"

class QAction;
class QLabel;
class QMenu;
class QPainter;
class QRadioButton;
class QTimer;
class QWindow;

namespace zelkor {

class DiagramView;
class InputPanel;
class LineControl;
class ProgramState;
class PictureButton;
class ShapeControl;
class TextBox;

// The picture that Calcular draws on when it does not print.
enum class DiagramPicture {
    Picture1,  // the diagram on the screen, with its markers
    Picture4,  // the hidden 700 x 700 picture of the report
};

// The printer page that Calcular draws on instead of a picture (Impri True).
struct PrinterPage {
    QPainter* painter = nullptr;  // coordinates in millimetres from the printable area's top left
    double pixelsPerMillimetre = 0;  // device pixels per millimetre, for the pen widths
};

// The menus and items of the main window, by their names.
struct MainMenu {
    QMenu* mnu_Archivo = nullptr;
    QAction* mnu_Archivo_OPEN = nullptr;  // Ctrl+O
    QAction* mnu_Archivo_SAVE = nullptr;  // Ctrl+S
    QAction* mnu_Archivo_SAVEAS = nullptr;
    QAction* mnu_Archivo_CALC = nullptr;   // F5
    QAction* mnu_Archivo_PRINT = nullptr;  // Ctrl+P
    QAction* mnu_Archivo_Salir = nullptr;  // Ctrl+F4
    QMenu* mnu_OPCIONES = nullptr;
    QMenu* mnu_IDIOMA = nullptr;
    QAction* mnu_IDIOMA_ENG = nullptr;
    QAction* mnu_IDIOMA_ESP = nullptr;
    QMenu* mnu_Decimal_SEP = nullptr;
    QAction* mnu_Decimal_SEP_DOT = nullptr;
    QAction* mnu_Decimal_SEP_COM = nullptr;
    QMenu* mnu_Ayuda = nullptr;
    QAction* mnu_Ayuda_Manual = nullptr;  // F1
    QAction* mnu_Ayuda_OTROS = nullptr;   // heading, no action
    QAction* mnu_Ayuda_OTROS_SOLK = nullptr;
    QAction* mnu_Ayuda_OTROS_TAMB = nullptr;
    QAction* mnu_Ayuda_OTROS_RUNE = nullptr;
    QAction* mnu_Ayuda_OTROS_URDO = nullptr;
    QAction* mnu_Ayuda_WEB = nullptr;
    QAction* mnu_Ayuda_Acerca = nullptr;  // Shift+F1
};

// Pointer state shared by the slider knobs, the diagram markers and the curve.
struct PointerState {
    bool Arrastrando = false;       // a knob or a marker is being dragged
    double DesfaseX = 0;            // pointer's screen x minus the pressed control's Left, pixels
    double DesfaseY = 0;            // pointer's screen y minus the pressed control's Top, pixels
    bool ArrastrandoCurva = false;  // the equilibrium curve is being dragged
    bool SobreCurvaTabla =
        false;  // table mode: the pointer rests near the curve (Timer2 clears it)
};

// Places the seven knobs as PlaceKnobs computed them.
using KnobPlacer = std::function<void(const KnobPlacement& placement)>;

class FormMain : public QMainWindow {
    Q_OBJECT

  public:
    // Builds the window at its design size and loads it (Form_Load), with
    // the language that `state.language` already holds.
    explicit FormMain(ProgramState& state, QWidget* parent = nullptr);
    ~FormMain() override;

    // ---- Controls, by their names ----
    TextBox* Text(int number) const;      // Text1 ... Text17
    QLabel* Label1(int index) const;      // captions and symbols of the panel
    QLabel* Label2(int index) const;      // markers: 0 bottoms, 1 q-point, 2 distillate, 3 feed
    QLabel* LabelB(int index) const;      // captions of the picture buttons 0 to 3
    QLabel* Image1(int index) const;      // faces of the picture buttons 0 to 3
    QLabel* Image2(int index) const;      // slider knobs 0 to 6
    LineControl* Line1(int index) const;  // slider tracks 0 to 6, bottom line 7
    ShapeControl* Shape1(int index) const;
    ShapeControl* Shape2() const { return shape2_; }
    InputPanel* Picture2() const { return picture2_; }
    DiagramView* Picture1() const { return picture1_; }
    QWidget* Picture3() const;
    QRadioButton* OptVOL() const;
    QRadioButton* OptTAB() const;
    QLabel* ImageT() const;
    QLabel* LblERROR() const;
    QLabel* LblCOOR() const;
    QImage& Picture4() { return picture4_; }
    PictureButton& Boton(
        int index) const;  // picture button i: 0 calculate, 1 clear, 2 report, 3 table
    QTimer* Timer1() const { return timer1_; }
    QTimer* Timer2() const { return timer2_; }
    const MainMenu& Menu() const { return menu_; }
    // The client area, which holds the frame, the diagram and buttons 0 to 2.
    QWidget* ClientArea() const { return client_; }

    // ---- State ----
    ProgramState& State() const { return state_; }
    bool Modificado() const { return modificado_; }
    void SetModificado(bool modified) { modificado_ = modified; }
    const QString& ArchivoActual() const { return archivoActual_; }
    void SetArchivoActual(const QString& path) { archivoActual_ = path; }
    PointerState& Pointer() { return pointer_; }
    int BotonX(int index) const { return botonX_.at(index); }
    int BotonY(int index) const { return botonY_.at(index); }
    LookupTables& SuperTablas() { return lookupTables_; }  // yAtX, xAtY
    const QString& TituloEjeX() const { return tituloEjeX_; }
    const QString& TituloEjeY() const { return tituloEjeY_; }
    // Results the reports and the printout read.
    double platesAtFullEfficiency() const { return nptE1_; }
    double minimumRefluxSlope() const { return pendienteRmin_; }
    const ReportTables& ReportStrings() const { return reportTables_; }  // equilibriumTableText ...
    const CalculationOutcome& LastOutcome() const { return outcome_; }

    // ---- Life of the window ----
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    // True cancels the close.
    bool Form_QueryUnload();
    void Form_Unload();
    void ColocarControles();
    void Timer1_Timer();
    void Timer2_Timer();

    // ---- Calculation ----
    // Rereads the inputs, recalculates, rewrites the results and redraws the
    // diagram on `pic`, or on `printer` when one is given (Impri True: the
    // pictures and markers stay as they are).
    void Recalculate(DiagramPicture pic, const PrinterPage* printer = nullptr);
    QString LineEquationText(double m, double n) const;
    // Re-places the knobs, writes the feed's thermal state, marks the document modified.
    void PlaceKnobs();
    // The sliders' code takes over placing the knobs (the default moves them
    // to the nearest pixel).
    void SetKnobPlacer(KnobPlacer placer) { knobPlacer_ = std::move(placer); }

    // ---- Slider knobs, diagram markers and curve (FormMainSliders.cpp, FormMainMarkers.cpp) ----
    // The drags read the pointer's screen position, so they go on when it leaves the control.
    void Image2_MouseDown(int index);
    void Image2_MouseMove(int index);
    void Image2_MouseUp(int index);
    // Left of knob `index` as last placed, pixels of the panel (fractional; shown rounded).
    float KnobLeft(int index) const { return knobLeft_.at(index); }
    void Label2_MouseDown(int index);
    void Label2_MouseMove(int index);
    void Label2_MouseUp(int index);
    // X, Y: the pointer in pixels of Picture1's drawing surface.
    void Picture1_MouseDown(double X, double Y);
    void Picture1_MouseMove(double X, double Y);
    void Picture1_MouseUp();
    void Borrar();
    void Text16_Change();
    void Text17_GotFocus();

    // ---- VLE mode (relative volatility or x-y table) and the table editor ----
    void OptTAB_Click();
    void OptVOL_Click();
    void OptTAB_DblClick();
    void Picture1_DblClick();
    void EditarTABLA_ELV();

    // ---- Menus ----
    void mnu_Archivo_CALC_Click();
    void mnu_Archivo_Salir_Click();
    void mnu_IDIOMA_ENG_Click();
    void mnu_IDIOMA_ESP_Click();
    void mnu_Decimal_SEP_DOT_Click();
    void mnu_Decimal_SEP_COM_Click();
    void AjustaIDIOMA_GUI();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateMenus();
    void CreateClientArea();
    void ConnectInputBoxes();
    void ConnectVleMode();
    void LayOutFrame(QSize client);
    void ApplyCaptions(bool english);
    void SwitchLanguage(Language language);
    void SwitchDecimalSeparator(const QString& symbol);
    void DrawOn(DiagramPicture pic, const PrinterPage* printer);
    void PlaceKnobsToNearestPixel(const KnobPlacement& placement);
    void ConnectSliderKnobs();
    void ConnectDiagramPointer();
    void FocusWindowChanged(QWindow* focusWindow);

    ProgramState& state_;
    MainMenu menu_;
    QWidget* client_ = nullptr;
    ShapeControl* shape2_ = nullptr;
    InputPanel* picture2_ = nullptr;
    DiagramView* picture1_ = nullptr;
    std::array<PictureButton*, 4> buttons_{};  // 0 to 2 on the client area, 3 in the panel
    QImage picture4_;                          // the report picture, 700 x 700 pixels
    QTimer* timer1_ = nullptr;                 // 100 ms: LblERROR follows its caption
    QTimer* timer2_ = nullptr;                 // 600 ms: the table-curve hover lapses

    bool modificado_ = false;  // the document has unsaved changes
    QString archivoActual_;    // path of the project file, empty when none
    PointerState pointer_;
    std::array<int, 4> botonX_{};  // Left of picture button i, pixels
    std::array<int, 4> botonY_{};  // Top of picture button i, pixels
    LookupTables lookupTables_;
    QString tituloEjeX_;  // axis titles from the more volatile component's name
    QString tituloEjeY_;
    KnobPlacer knobPlacer_;
    std::array<float, kSliderCount> knobLeft_{};  // exact Left of each knob, pixels
    bool shownOnce_ = false;              // the first show, which activates the window, has run
    bool anotherWindowHadFocus_ = false;  // another window of the program took the focus last

    CalculationOutcome outcome_;  // the last run, reused to spare allocations
    double nptE1_ = 0;            // plates at efficiency 1 of the last successful run
    double pendienteRmin_ = 0;    // slope of the minimum-reflux line
    ReportTables reportTables_;
};

}  // namespace zelkor
