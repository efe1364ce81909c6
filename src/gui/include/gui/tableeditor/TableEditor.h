// The modal x-y equilibrium table editor: a 12-row grid over a working copy of
// 100 rows, keyboard and mouse-wheel navigation, the table file and clipboard
// exchange, and OK's acceptance of the table.
//
// The main window's VLE-mode switch (VleModeSwitch::EditTable) uses it in
// this order:
//   1. TableEditor editor(state.interaction, settings, state.vleTable,
//      state.tableMode, the two names);
//   2. state.interaction.RunModal(editor);
//   3. state.tableFolder = editor.TableFolder();
//      when editor.TableAccepted(): state.tableMode = false (OK cleared it,
//      and the name change below recalculates before the lookup tables are
//      rebuilt), state.vleTable = editor.AcceptedTable() (x, y,
//      lastRow), the two name boxes take editor.MoreVolatileName() and
//      editor.LessVolatileName();
//   4. state.tableMode = editor.TableMode() (always: a refused or empty OK
//      clears it even when the editor was then cancelled);
//   5. table mode with lastRow != -1: rebuild the lookup tables and
//      re-run the language switch; otherwise select the relative volatility.
#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "core/Language.h"
#include "core/VleTable.h"
#include "gui/tableeditor/Wheel.h"

class QLabel;
class QLineEdit;
class QScrollBar;

namespace zelkor {

class Interaction;
class PictureButton;

// What the editor reads of the program's state; it writes none of it back
// itself (the main window takes the table folder from TableFolder()).
struct TableEditorSettings {
    Language language = Language::English;
    QString decimalSymbol = QStringLiteral(".");  // "," or "."
    QString tableFolder;    // where the file dialogs start; empty: the program folder
    QString programFolder;  // the program's own folder
};

// The editor's picture buttons, in the order of their old indices Image1(0)
// to Image1(7) with their captions LabelB(0) to LabelB(7).
enum class EditorButton { Ok, Cancel, ClearTable, Open, SaveAs, CutTable, CopyTable, PasteTable };

// The editor's labels, old indices Label1(0) to Label1(4).
enum class EditorLabel {
    NumberHead,    // "#" over the row numbers
    XHead,         // "x" over the x cells
    YHead,         // "y" over the y cells
    XExplanation,  // what x means, at the top of the window
    YExplanation,  // what y means
};

class TableEditor : public QDialog {
    Q_OBJECT

  public:
    // Grid rows on screen and the picture buttons.
    static constexpr int kGridRows = 12;
    static constexpr int kButtons = 8;

    // Loads the window on copies of all 100 rows of `table` and of the two
    // component names; `tableMode` is whether the equilibrium comes from the
    // accepted table when the editor opens. The file dialogs and messages go
    // through `interaction`, which outlives the editor.
    TableEditor(Interaction& interaction, const TableEditorSettings& settings,
                const VleTable& table, bool tableMode, const QString& moreVolatileName,
                const QString& lessVolatileName, QWidget* parent = nullptr);
    ~TableEditor() override;

    // ---- Public methods of the window ----
    void CopyTable();
    void CutTable();
    // MouseWheel: one row up when `rotation` is positive (wheel turned away
    // from the user), else one row down. Called by the mouse-wheel hook.
    void ScrollForWheel(int rotation);
    void OpenTableFile();
    void Accept();
    void ClearTable();
    void Cancel();
    void SaveTableFile();
    void PasteTable();
    void ApplyLanguage();

    // ---- What the main window reads once the editor has closed ----
    // OK accepted a table: AcceptedTable, MoreVolatileName and LessVolatileName are to be
    // written back.
    bool TableAccepted() const { return tableAccepted_; }
    // The completed table, all 100 rows, with lastRow >= 1.
    const VleTable& AcceptedTable() const { return acceptedTable_; }
    // The value of TableMode to write back: cleared by every OK, set by an
    // accepted one, otherwise as it was when the editor opened.
    bool TableMode() const { return tableMode_; }
    const QString& MoreVolatileName() const {
        return moreVolatileName_;
    }  // more volatile component
    const QString& LessVolatileName() const {
        return lessVolatileName_;
    }  // less volatile component
    // The folder of the last table file opened or saved (also when that
    // failed), else the one the editor was given.
    const QString& TableFolder() const { return settings_.tableFolder; }
    // The grid is being refilled from the working copy (the cells' change
    // handling stores nothing meanwhile).
    bool Refilling() const { return refilling_; }
    // Installed from the window's first activation until it unloads.
    const WheelHook& Wheel() const { return wheel_; }

    // ---- Working copy (WorkingX, WorkingY; -1 marks an empty value) ----
    double WorkingX(int row) const { return working_.x.at(row); }
    double WorkingY(int row) const { return working_.y.at(row); }
    const VleTable& WorkingCopy() const { return working_; }

    // ---- Controls, by their names ----
    QLabel* Label(EditorLabel label) const { return labels_.at(static_cast<int>(label)); }
    QLabel* RowNumber(int row) const { return rowNumbers_.at(row); }
    QLineEdit* XCell(int row) const { return xCells_.at(row); }
    QLineEdit* YCell(int row) const { return yCells_.at(row); }
    QScrollBar* ScrollBar() const { return scrollBar_; }
    PictureButton& Button(EditorButton button) const {
        return *buttons_.at(static_cast<int>(button));
    }
    int ButtonTop(EditorButton button) const { return buttonTop_.at(static_cast<int>(button)); }

  public slots:
    // Closing by OK, Cancel or the close box runs Unload first.
    void done(int result) override;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void Load();
    void Activate();
    void Unload();
    void CreateControls();
    void ButtonClicked(EditorButton button);
    void RefillGrid();
    void StoreCell(int row, bool xCell, const QString& text);
    // Cell keys: navigation first (the key still reaches the cell), then the
    // decimal key, which is used up when it enters the decimal symbol.
    void CellKeyDown(int row, bool xCell, QKeyEvent* event);
    bool CellKeyPress(QLineEdit* cell, QKeyEvent* event);
    void FocusCell(int row, bool xCell);
    bool ScrollDown();
    bool ScrollUp();
    void RefreshFromTop();
    QString StartPathForDialog() const;
    void TakeFolderOf(const QString& chosenPath);
    void ShowError(const QString& text);

    Interaction& interaction_;
    TableEditorSettings settings_;
    WheelHook wheel_;
    bool refilling_ = false;
    VleTable working_;          // WorkingX, WorkingY: the working copy (mole fractions, -1 empty)
    QString moreVolatileName_;  // more volatile component
    QString lessVolatileName_;  // less volatile component
    std::array<int, kButtons> buttonLeft_{};  // Left of picture button i, pixels
    std::array<int, kButtons> buttonTop_{};   // Top of picture button i, pixels

    bool tableMode_ = false;      // TableMode as the editor leaves it
    bool tableAccepted_ = false;  // OK accepted the table
    VleTable acceptedTable_;      // the completed table handed back
    QString lastChosenFile_;      // the file dialogs propose it again while the editor is open
    bool centred_ = false;        // the window was centred on its screen once

    std::array<QLabel*, 5> labels_{};
    std::array<QLabel*, kGridRows> rowNumbers_{};
    std::array<QLineEdit*, kGridRows> xCells_{};
    std::array<QLineEdit*, kGridRows> yCells_{};
    std::array<bool, kGridRows * 2> selectAllOnRelease_{};  // a click gave the cell the focus
    QScrollBar* scrollBar_ = nullptr;
    std::array<PictureButton*, kButtons> buttons_{};
};

}  // namespace zelkor
