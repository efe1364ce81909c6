// The main window's choice of the equilibrium source: the relative-volatility
// and table options with the controls each one shows, and the three ways into
// the table editor (the edit-table button, a double-click on the table option
// and a double-click on the table-mode curve), with what the window does once
// the editor has closed.
#pragma once

#include <QObject>
#include <functional>

#include "core/VleModel.h"

namespace zelkor {

class DiagramView;
class InputPanel;
class ProgramState;
struct DragState;

class VleModeSwitch : public QObject {
  public:
    // `recalculate` runs the window's calculation; `reapplyLanguage` runs the
    // language switch again for the language in force (captions, axis
    // titles, then a calculation).
    VleModeSwitch(QObject* parent, ProgramState& state, InputPanel& panel, DiagramView& diagram,
                  LookupTables& lookup, const DragState& drag, std::function<void()> recalculate,
                  std::function<void()> reapplyLanguage);

    // The table option was selected (OptTAB_Click).
    void ChooseTable();
    // The relative-volatility option was selected (OptVOL_Click).
    void ChooseVolatility();
    // Selects the table option or the relative-volatility one; the option's
    // handling runs also when it was selected already.
    void SelectOption(bool table);
    // A double-click on the diagram: opens the editor over the table curve.
    void DiagramDoubleClicked();
    // Opens the table editor modally and applies what it hands back (EditarTABLA_ELV).
    void EditTable();

  private:
    void ShowAlphaControls(bool visible);

    ProgramState& state_;
    InputPanel& panel_;
    LookupTables& lookup_;
    const DragState& drag_;
    std::function<void()> recalculate_;
    std::function<void()> reapplyLanguage_;
};

}  // namespace zelkor
