#include "gui/mainwindow/VleModeSwitch.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <utility>

#include "gui/diagram/DiagramView.h"
#include "gui/mainwindow/DragState.h"
#include "gui/mainwindow/InputPanel.h"
#include "gui/platform/Interaction.h"
#include "gui/state/ProgramState.h"
#include "gui/tableeditor/TableEditor.h"

namespace zelkor {

namespace {

// Runs an action on a widget's double-click and keeps the click from it, so
// that a radio button does not take the second press as a click of its own.
class DoubleClickAction : public QObject {
  public:
    DoubleClickAction(QWidget* watched, std::function<void()> action)
        : QObject(watched), action_(std::move(action)) {
        watched->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonDblClick)
            return QObject::eventFilter(watched, event);
        action_();
        return true;
    }

  private:
    std::function<void()> action_;
};

}  // namespace

VleModeSwitch::VleModeSwitch(QObject* parent, ProgramState& state, InputPanel& panel,
                             DiagramView& diagram, LookupTables& lookup, const DragState& drag,
                             std::function<void()> recalculate,
                             std::function<void()> reapplyLanguage)
    : QObject(parent),
      state_(state),
      panel_(panel),
      lookup_(lookup),
      drag_(drag),
      recalculate_(std::move(recalculate)),
      reapplyLanguage_(std::move(reapplyLanguage)) {
    // Toggling runs on the user's click and on code selecting an option alike,
    // and only when the selection really changes.
    connect(panel_.TableOption(), &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) ChooseTable();
    });
    connect(panel_.VolatilityOption(), &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) ChooseVolatility();
    });
    new DoubleClickAction(panel_.TableOption(), [this] { EditTable(); });
    connect(&diagram, &DiagramView::SurfaceDoubleClicked, this,
            [this](QMouseEvent*) { DiagramDoubleClicked(); });
    connect(&panel_.EditTableButton(), &PictureButton::Clicked, this, &VleModeSwitch::EditTable);
}

void VleModeSwitch::ShowAlphaControls(bool visible) {
    for (QWidget* alphaControl : {static_cast<QWidget*>(panel_.Caption(PanelCaption::AlphaTitle)),
                                  static_cast<QWidget*>(panel_.Box(InputBox::Alpha)),
                                  static_cast<QWidget*>(panel_.Caption(PanelCaption::AlphaSymbol)),
                                  static_cast<QWidget*>(panel_.Track(Slider::Alpha)),
                                  static_cast<QWidget*>(panel_.Knob(Slider::Alpha))})
        alphaControl->setVisible(visible);
}

void VleModeSwitch::ChooseTable() {
    panel_.EditTableButton().SetVisible(true);
    panel_.Caption(PanelCaption::TableTitle)->show();
    ShowAlphaControls(false);
    // Until a table is accepted the calculation keeps the hidden alpha and
    // the diagram stays as it is; the edit button leads to the editor.
    if (state_.vleTable.lastRow > 0) {
        state_.tableMode = true;
        recalculate_();
    }
}

void VleModeSwitch::ChooseVolatility() {
    panel_.EditTableButton().SetVisible(false);
    panel_.Caption(PanelCaption::TableTitle)->hide();
    ShowAlphaControls(true);
    // The accepted table and its lookup tables stay, so that the table
    // option returns to them without the editor.
    state_.tableMode = false;
    recalculate_();
}

void VleModeSwitch::SelectOption(bool table) {
    QRadioButton* option = table ? panel_.TableOption() : panel_.VolatilityOption();
    if (option->isChecked()) {
        if (table)
            ChooseTable();
        else
            ChooseVolatility();
    } else {
        option->setChecked(true);  // its toggle runs the handling
    }
}

void VleModeSwitch::DiagramDoubleClicked() {
    // The hover flag can outlive a switch to the relative volatility by up to
    // one tick of the hover timer; that mode never opens the editor from the
    // diagram.
    if (drag_.overTableCurve && state_.tableMode) EditTable();
}

void VleModeSwitch::EditTable() {
    TextBox* moreVolatile = panel_.Box(InputBox::MoreVolatileName);
    TextBox* lessVolatile = panel_.Box(InputBox::LessVolatileName);
    {
        // No owner: the editor centres itself on the screen.
        const TableEditorSettings settings{state_.language, state_.decimalSymbol,
                                           state_.tableFolder, state_.ProgramFolder()};
        TableEditor editor(state_.interaction, settings, state_.vleTable, state_.tableMode,
                           moreVolatile->text(), lessVolatile->text());
        state_.interaction.RunModal(editor);
        state_.tableFolder = editor.TableFolder();
        if (editor.TableAccepted()) {
            // OK cleared table mode before it wrote the names, so the name
            // change recalculates with the alpha and never with lookup tables
            // that still belong to the previous table.
            state_.tableMode = false;
            state_.vleTable = editor.AcceptedTable();
            moreVolatile->setText(editor.MoreVolatileName());
            lessVolatile->setText(editor.LessVolatileName());
        }
        // A refused or empty OK cleared it even when the editor was then cancelled.
        state_.tableMode = editor.TableMode();
    }

    if (state_.tableMode && state_.vleTable.lastRow != -1) {
        // A fault in the build leaves the entries it did not reach as they
        // were; the calculation that follows reports what it finds there.
        BuildLookupTables(state_.vleTable, lookup_);
        // The language switch rewrites the captions and the axis titles from
        // the possibly new names, then recalculates.
        reapplyLanguage_();
    } else {
        panel_.VolatilityOption()->setChecked(true);
        state_.tableMode = false;
    }
}

}  // namespace zelkor
