// The program's main window: the input panel on the left, the McCabe-Thiele
// diagram on the right, the menus and the two timers. It wires its parts
// together: the panel layout, the diagram view, the calculation runner, the
// knob drags, the diagram pointer and the VLE-mode switch do the work.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <memory>

#include "core/Calculation.h"
#include "core/Controls.h"
#include "core/Language.h"
#include "core/VleModel.h"
#include "gui/mainwindow/CalculationRunner.h"
#include "gui/mainwindow/DragState.h"
#include "gui/mainwindow/InputPanel.h"
#include "gui/mainwindow/SliderDrag.h"

class QAction;
class QMenu;
class QTimer;
class QWindow;

namespace zelkor {

class DiagramPointer;
class DiagramView;
class PictureButton;
class PrintCommand;
class ProgramState;
class ProjectDocument;
class ReportCommand;
class ShapeControl;
class VleModeSwitch;

// The picture buttons of the main window (old Image1(i) with LabelB(i)).
enum class PanelButton {
    Calculate,   // 0: below the panel
    Clear,       // 1: below the panel
    ViewReport,  // 2: below the panel
    EditTable,   // 3: in the alpha card, table mode only
};
inline constexpr int kPanelButtonCount = 4;

// The menus and items of the main window (old menu names in the comments).
struct MainMenu {
    QMenu* file = nullptr;              // mnu_Archivo
    QAction* openProject = nullptr;     // mnu_Archivo_OPEN, Ctrl+O
    QAction* saveProject = nullptr;     // mnu_Archivo_SAVE, Ctrl+S
    QAction* saveProjectAs = nullptr;   // mnu_Archivo_SAVEAS
    QAction* calculate = nullptr;       // mnu_Archivo_CALC, F5
    QAction* print = nullptr;           // mnu_Archivo_PRINT, Ctrl+P
    QAction* exit = nullptr;            // mnu_Archivo_Salir, Ctrl+F4
    QMenu* options = nullptr;           // mnu_OPCIONES
    QMenu* language = nullptr;          // mnu_IDIOMA
    QAction* english = nullptr;         // mnu_IDIOMA_ENG
    QAction* spanish = nullptr;         // mnu_IDIOMA_ESP
    QMenu* decimalSeparator = nullptr;  // mnu_Decimal_SEP
    QAction* point = nullptr;           // mnu_Decimal_SEP_DOT
    QAction* comma = nullptr;           // mnu_Decimal_SEP_COM
    QMenu* help = nullptr;              // mnu_Ayuda
    QAction* manual = nullptr;          // mnu_Ayuda_Manual, F1
    QAction* otherPrograms = nullptr;   // mnu_Ayuda_OTROS: heading, no action
    QAction* solkan = nullptr;          // mnu_Ayuda_OTROS_SOLK
    QAction* tambor = nullptr;          // mnu_Ayuda_OTROS_TAMB
    QAction* runel = nullptr;           // mnu_Ayuda_OTROS_RUNE
    QAction* urdo = nullptr;            // mnu_Ayuda_OTROS_URDO
    QAction* homePage = nullptr;        // mnu_Ayuda_WEB
    QAction* about = nullptr;           // mnu_Ayuda_Acerca, Shift+F1
};

class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    // Builds the window at its design size and loads it, with the language
    // that `state.language` already holds. `state` outlives the window.
    explicit MainWindow(ProgramState& state, QWidget* parent = nullptr);
    ~MainWindow() override;

    // ---- Controls ----
    InputPanel* Panel() const { return panel_; }       // Picture2
    DiagramView* Diagram() const { return diagram_; }  // Picture1
    TextBox* Box(InputBox box) const { return panel_->Box(box); }
    QLabel* Caption(PanelCaption caption) const { return panel_->Caption(caption); }
    QLabel* Knob(Slider slider) const { return panel_->Knob(slider); }
    LineControl* Track(Slider slider) const { return panel_->Track(slider); }
    ShapeControl* Card(PanelCard card) const { return panel_->Card(card); }
    QLabel* MarkerLabel(Marker marker) const;
    PictureButton& Button(PanelButton button) const;
    ShapeControl* PanelFrame() const { return panelFrame_; }      // Shape2
    QLabel* ErrorLabel() const;                                   // LblERROR
    QLabel* CoordinateReadout() const;                            // LblCOOR
    QTimer* ErrorLabelTimer() const { return errorLabelTimer_; }  // Timer1, 100 ms
    QTimer* HoverTimer() const { return hoverTimer_; }            // Timer2, 600 ms
    const MainMenu& Menu() const { return menu_; }
    // The client area, which holds the frame, the diagram and the buttons below the panel.
    QWidget* ClientArea() const { return client_; }

    // ---- State ----
    ProgramState& State() const { return state_; }
    bool IsModified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    const QString& ProjectPath() const { return projectPath_; }
    void SetProjectPath(const QString& path) { projectPath_ = path; }
    // File > Open, Save and Save as, and the save question.
    ProjectDocument& Document() const { return *document_; }
    DragState& Drag() { return drag_; }
    int ButtonTop(PanelButton button) const { return buttonTop_.at(static_cast<int>(button)); }
    LookupTables& Lookup() { return lookupTables_; }  // yAtX, xAtY
    const QString& XAxisTitle() const { return runner_->XAxisTitle(); }
    const QString& YAxisTitle() const { return runner_->YAxisTitle(); }
    // Results the reports and the printout read.
    double PlatesAtFullEfficiency() const { return runner_->PlatesAtFullEfficiency(); }
    double MinimumRefluxSlope() const { return runner_->MinimumRefluxSlope(); }
    const ReportTables& Tables() const { return runner_->Tables(); }
    const CalculationOutcome& LastOutcome() const { return runner_->LastOutcome(); }
    const QImage& ReportPicture() const { return runner_->ReportPicture(); }  // Picture4

    // ---- Life of the window ----
    // Reads the settings, runs the separator and language switches (which
    // draw the diagram) and puts the controls in their starting state.
    void Load();
    // Lays out the input panel's cards and contents.
    void PlaceControls();
    // Lays the frame out for the window's size and recalculates (on the first
    // show and when the window takes the focus back from another of ours).
    void Activate();
    void LayOutAndRecalculate();
    // True cancels the close: the user cancelled the save question, or
    // the save it asked for did not happen.
    bool QueryClose();
    // Writes the settings and empties the temp folder of the report's files.
    void Unload();
    void UpdateErrorLabel();  // the error label shows while it has a caption
    // The error label shows, or the last run failed and the label's timer has
    // not shown it yet: the report and the printout refuse to start.
    bool CalculationErrorShowing() const;
    void EndCurveHover();  // the table-curve hover lapses

    // ---- Calculation ----
    // Rereads the inputs, recalculates, rewrites the results and redraws the
    // diagram on `target`; the printer target draws on `printer`.
    void Recalculate(DrawingTarget target = DrawingTarget::Screen,
                     const PrinterPage* printer = nullptr);
    QString LineEquationText(double m, double n) const;
    // Re-places the knobs, writes the feed's thermal state, marks the document modified.
    void PlaceKnobs();
    void SetKnobPlacer(KnobPlacer placer) { sliders_->SetKnobPlacer(std::move(placer)); }
    float KnobLeft(Slider slider) const { return sliders_->KnobLeft(slider); }
    // Empties the number boxes and the diagram (the Clear button).
    void Clear();
    // The axis titles follow the more volatile component's name.
    void MoreVolatileNameChanged();

    // ---- VLE mode and the table editor ----
    VleModeSwitch& VleMode() const { return *vleMode_; }

    // ---- Worked-solution report ----
    ReportCommand& Report() const { return *report_; }  // the "View report" button
    // ---- File > Print ----
    PrintCommand& Printing() const { return *printCommand_; }

    // ---- Options menu ----
    void ChooseEnglish();
    void ChooseSpanish();
    void ChoosePoint();
    void ChooseComma();
    // Rewrites the captions and the axis titles for the language in force.
    void ApplyLanguage();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateMenus();
    void CreateClientArea();
    void ConnectInputBoxes();
    void LayOutFrame(QSize client);
    void SwitchLanguage(Language language);
    void ReapplyLanguage();
    void SwitchDecimalSeparator(const QString& symbol);
    void FocusWindowChanged(QWindow* focusWindow);

    ProgramState& state_;
    MainMenu menu_;
    QWidget* client_ = nullptr;
    ShapeControl* panelFrame_ = nullptr;
    InputPanel* panel_ = nullptr;
    DiagramView* diagram_ = nullptr;
    std::array<PictureButton*, kPanelButtonCount> buttons_{};  // the last lies in the panel
    QTimer* errorLabelTimer_ = nullptr;
    QTimer* hoverTimer_ = nullptr;

    bool modified_ = false;  // the document has unsaved changes
    QString projectPath_;    // path of the project file, empty when none
    DragState drag_;
    std::array<int, kPanelButtonCount> buttonLeft_{};  // pixels of the button's parent
    std::array<int, kPanelButtonCount> buttonTop_{};   // pixels of the button's parent
    LookupTables lookupTables_;
    bool shownOnce_ = false;              // the first show, which activates the window, has run
    bool anotherWindowHadFocus_ = false;  // another window of the program took the focus last

    std::unique_ptr<CalculationRunner> runner_;
    SliderDrag* sliders_ = nullptr;             // child object
    DiagramPointer* diagramPointer_ = nullptr;  // child object
    VleModeSwitch* vleMode_ = nullptr;          // child object
    std::unique_ptr<ProjectDocument> document_;
    std::unique_ptr<ReportCommand> report_;
    std::unique_ptr<PrintCommand> printCommand_;
};

}  // namespace zelkor
