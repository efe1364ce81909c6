// The main window's choice of the equilibrium source: the relative-volatility
// and table options with the controls each one shows, and the three ways into
// the table editor (the edit-table button, a double-click on the table option
// and a double-click on the table-mode curve), with what the window does once
// the editor has closed.
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <functional>
#include <utility>

#include "gui/diagram/DiagramView.h"
#include "gui/widgets/TextBox.h"
#include "gui/platform/Interaction.h"
#include "gui/mainwindow/FormMain.h"
#include "gui/widgets/LineControl.h"
#include "gui/state/ProgramState.h"
#include "gui/widgets/PictureButton.h"
#include "gui/tableeditor/FormXYinput.h"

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

void FormMain::ConnectVleMode() {
    // Toggling runs on the user's click and on code selecting an option alike,
    // and only when the selection really changes.
    connect(OptTAB(), &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) OptTAB_Click();
    });
    connect(OptVOL(), &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) OptVOL_Click();
    });
    new DoubleClickAction(OptTAB(), [this] { OptTAB_DblClick(); });
    connect(picture1_, &DiagramView::SurfaceDoubleClicked, this,
            [this](QMouseEvent*) { Picture1_DblClick(); });
    connect(&Boton(3), &PictureButton::Clicked, this, &FormMain::EditarTABLA_ELV);
}

void FormMain::OptTAB_Click() {
    Boton(3).SetVisible(true);
    Label1(30)->show();
    for (QWidget* alphaControl :
         {static_cast<QWidget*>(Label1(0)), static_cast<QWidget*>(Text(1)),
          static_cast<QWidget*>(Label1(12)), static_cast<QWidget*>(Line1(0)),
          static_cast<QWidget*>(Image2(0))})
        alphaControl->hide();
    // Until a table is accepted the calculation keeps the hidden alpha and
    // the diagram stays as it is; the edit button leads to the editor.
    if (state_.vleTable.lastRow > 0) {
        state_.tableMode = true;
        Recalculate(DiagramPicture::Picture1);
    }
}

void FormMain::OptVOL_Click() {
    Boton(3).SetVisible(false);
    Label1(30)->hide();
    for (QWidget* alphaControl :
         {static_cast<QWidget*>(Label1(0)), static_cast<QWidget*>(Text(1)),
          static_cast<QWidget*>(Label1(12)), static_cast<QWidget*>(Line1(0)),
          static_cast<QWidget*>(Image2(0))})
        alphaControl->show();
    // The accepted table and its lookup tables stay, so that the table
    // option returns to them without the editor.
    state_.tableMode = false;
    Recalculate(DiagramPicture::Picture1);
}

void FormMain::OptTAB_DblClick() { EditarTABLA_ELV(); }

void FormMain::Picture1_DblClick() {
    // The hover flag can outlive a switch to the relative volatility by up to
    // one tick of Timer2; that mode never opens the editor from the diagram.
    if (pointer_.SobreCurvaTabla && state_.tableMode) EditarTABLA_ELV();
}

void FormMain::EditarTABLA_ELV() {
    {
        // No owner: the editor centres itself on the screen.
        const TableEditorSettings settings{state_.language, state_.decimalSymbol,
                                           state_.tableFolder, state_.ProgramFolder()};
        FormXYinput editor(settings, state_.vleTable, state_.tableMode, Text(16)->text(),
                           Text(17)->text());
        CurrentInteraction().RunModal(editor);
        state_.tableFolder = editor.TableFolder();
        if (editor.TableAccepted()) {
            // OK cleared table mode before it wrote the names, so the name
            // change recalculates with the alpha and never with lookup tables
            // that still belong to the previous table.
            state_.tableMode = false;
            state_.vleTable = editor.AcceptedTable();
            Text(16)->setText(editor.NombreA());
            Text(17)->setText(editor.NombreB());
        }
        // A refused or empty OK cleared it even when the editor was then cancelled.
        state_.tableMode = editor.ModoTabla();
    }

    if (state_.tableMode && state_.vleTable.lastRow != -1) {
        // A fault in the build leaves the entries it did not reach as they
        // were; the calculation that follows reports what it finds there.
        BuildLookupTables(state_.vleTable, lookupTables_);
        // The language switch rewrites the captions and the axis titles from
        // the possibly new names, then recalculates.
        if (state_.language == Language::Spanish)
            mnu_IDIOMA_ESP_Click();
        else if (state_.language == Language::English)
            mnu_IDIOMA_ENG_Click();
    } else {
        OptVOL()->setChecked(true);
        state_.tableMode = false;
    }
}

}  // namespace zelkor
