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
#include "gui/mainwindow/MainMenu.h"
#include "gui/mainwindow/SliderDrag.h"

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
class WindowProblem;

// The picture buttons of the main window (old Image1(i) with LabelB(i)).
enum class PanelButton {
    Calculate,   // 0: below the panel
    Clear,       // 1: below the panel
    ViewReport,  // 2: below the panel
    EditTable,   // 3: in the alpha card, table mode only
};
inline constexpr int kPanelButtonCount = 4;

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
    // File > Open, Save and Save as, the save question, the document's name
    // and unsaved-changes flag.
    ProjectDocument& Document() { return *document_; }
    const ProjectDocument& Document() const { return *document_; }
    DragState& Drag() { return drag_; }
    int ButtonTop(PanelButton button) const { return buttonTop_.at(static_cast<int>(button)); }
    LookupTables& Lookup() { return lookupTables_; }  // yAtX, xAtY
    // The last run's results, the axis titles and the report picture.
    CalculationRunner& Calculation() { return *runner_; }
    const CalculationRunner& Calculation() const { return *runner_; }

    // ---- Life of the window ----
    // Asks the save question when the document has unsaved changes; true
    // when the window may close: nothing to save, No, or Yes and the save
    // done. Cancel, or a save that did not happen, keeps the window open.
    bool ConfirmClose();
    void UpdateErrorLabel();  // the error label shows while it has a caption
    void EndCurveHover();     // the table-curve hover lapses

    // ---- Calculation ----
    // Rereads the inputs, recalculates, rewrites the results and redraws the
    // diagram on `target`; the printer target draws on `printer`.
    void Recalculate(DrawingTarget target = DrawingTarget::Screen,
                     const PrinterPage* printer = nullptr);
    // The knobs' drags and places.
    SliderDrag& Sliders() { return *sliders_; }
    // Empties the number boxes and the diagram (the Clear button).
    void Clear();
    // The axis titles follow the more volatile component's name.
    void MoreVolatileNameChanged();

    // ---- Commands ----
    ReportCommand& Report() { return *report_; }         // the "View report" button
    PrintCommand& Printing() { return *printCommand_; }  // File > Print

    // ---- Options menu ----
    void ChooseEnglish();
    void ChooseSpanish();
    void ChoosePoint();
    void ChooseComma();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Reads the settings, runs the separator and language switches (which
    // draw the diagram) and puts the controls in their starting state.
    void Load();
    // Lays the frame out for the window's size and recalculates (on the first
    // show and when the window takes the focus back from another of ours).
    void Activate();
    void LayOutAndRecalculate();
    // Writes the settings and empties the temp folder of the report's files.
    void Unload();
    // Writes the interface language to the settings, where the report
    // viewer reads it.
    void StoreLanguage();
    // Re-places the knobs, writes the feed's thermal state, marks the document modified.
    void PlaceKnobs();
    // Rewrites the captions and the axis titles for the language in force.
    void ApplyLanguage();
    void SetCaptions(bool english);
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

    DragState drag_;
    std::array<int, kPanelButtonCount> buttonLeft_{};  // pixels of the button's parent
    std::array<int, kPanelButtonCount> buttonTop_{};   // pixels of the button's parent
    LookupTables lookupTables_;
    bool shownOnce_ = false;              // the first show, which activates the window, has run
    bool anotherWindowHadFocus_ = false;  // another window of the program took the focus last

    std::unique_ptr<CalculationRunner> runner_;
    std::unique_ptr<WindowProblem> problem_;    // what the report and the printout read
    SliderDrag* sliders_ = nullptr;             // child object
    DiagramPointer* diagramPointer_ = nullptr;  // child object
    VleModeSwitch* vleMode_ = nullptr;          // child object
    std::unique_ptr<ProjectDocument> document_;
    std::unique_ptr<ReportCommand> report_;
    std::unique_ptr<PrintCommand> printCommand_;
};

}  // namespace zelkor
