// The modal x-y equilibrium table editor: a 12-row grid over a working copy of
// 100 rows, keyboard and mouse-wheel navigation, the table file and clipboard
// exchange, and OK's acceptance of the table.
//
// The main window's EditarTABLA_ELV uses it in this order:
//   1. FormXYinput editor(settings, state.vleTable, state.tableMode, the two names);
//   2. CurrentInteraction().RunModal(editor);
//   3. state.tableFolder = editor.TableFolder();
//      when editor.TableAccepted(): state.tableMode = false (OK cleared it,
//      and the name change below recalculates before the lookup tables are
//      rebuilt), state.vleTable = editor.AcceptedTable() (x, y,
//      lastRow), Text16 = editor.NombreA(), Text17 = editor.NombreB();
//   4. state.tableMode = editor.ModoTabla() (always: a refused or empty OK
//      clears it even when the editor was then cancelled);
//   5. table mode with lastRow != -1: rebuild the lookup tables and
//      re-run the language switch; otherwise select OptVOL.
#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "core/Language.h"
#include "core/VleTable.h"

class QLabel;
class QLineEdit;
class QScrollBar;

namespace zelkor {

class PictureButton;
class ShapeControl;

// What the editor reads of the program's state; it writes none of it back
// itself (the main window takes the table folder from TableFolder()).
struct TableEditorSettings {
    Language language = Language::English;
    QString decimalSymbol = QStringLiteral(".");  // "," or "."
    QString tableFolder;    // where the file dialogs start; empty: the program folder
    QString programFolder;  // the program's own folder
};

class FormXYinput : public QDialog {
    Q_OBJECT

public:
    // Grid rows on screen and the picture buttons.
    static constexpr int kGridRows = 12;
    static constexpr int kButtons = 8;

    // Loads the window on copies of all 100 rows of `table` and of the two
    // component names; `tableMode` is whether the equilibrium comes from the
    // accepted table when the editor opens.
    FormXYinput(const TableEditorSettings& settings, const VleTable& table, bool tableMode,
                const QString& nombreA, const QString& nombreB, QWidget* parent = nullptr);
    ~FormXYinput() override;

    // ---- Public methods of the window ----
    void Copiar();
    void Cortar();
    // One row up when `Rotation` is positive (wheel turned away from the
    // user), else one row down; the other arguments are not used. Called by
    // name by the mouse-wheel hook.
    Q_INVOKABLE void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);
    void Abrir();
    void Aceptar();
    void Borrar();
    void Cancelar();
    void Guardar();
    void Pegar();
    void AjustaIDIOMA_GUI();

    // ---- What the main window reads once the editor has closed ----
    // OK accepted a table: AcceptedTable, NombreA and NombreB are to be
    // written back.
    bool TableAccepted() const { return tableAccepted_; }
    // The completed table, all 100 rows, with lastRow >= 1.
    const VleTable& AcceptedTable() const { return acceptedTable_; }
    // The value of ModoTabla to write back: cleared by every OK, set by an
    // accepted one, otherwise as it was when the editor opened.
    bool ModoTabla() const { return modoTabla_; }
    const QString& NombreA() const { return nombreA_; }  // more volatile component
    const QString& NombreB() const { return nombreB_; }  // less volatile component
    // The folder of the last table file opened or saved (also when that
    // failed), else the one the editor was given.
    const QString& TableFolder() const { return settings_.tableFolder; }
    // The grid is being refilled from the working copy (the cells' change
    // handling stores nothing meanwhile).
    bool Refilling() const { return refilling_; }

    // ---- Working copy (DatosX, DatosY; -1 marks an empty value) ----
    double DatosX(int row) const { return datos_.x.at(row); }
    double DatosY(int row) const { return datos_.y.at(row); }
    const VleTable& WorkingCopy() const { return datos_; }

    // ---- Controls, by their names ----
    QLabel* Label1(int index) const { return label1_.at(index); }  // 0-2 heads, 3-4 explanations
    QLabel* LblNUM(int row) const { return lblNum_.at(row); }
    QLineEdit* TxtX(int row) const { return txtX_.at(row); }
    QLineEdit* TxTY(int row) const { return txtY_.at(row); }
    QScrollBar* VScroll1() const { return vScroll1_; }
    ShapeControl* Shape1() const { return shape1_; }
    PictureButton& Boton(int index) const { return *buttons_.at(index); }  // Image1(i), LabelB(i)
    int PosBotonX(int index) const { return posBotonX_.at(index); }
    int PosBotonY(int index) const { return posBotonY_.at(index); }

public slots:
    // Closing by OK, Cancel or the close box runs Form_Unload first.
    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void CreateControls();
    void LabelB_Click(int index);
    void VScroll1_Change();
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

    TableEditorSettings settings_;
    bool refilling_ = false;
    VleTable datos_;   // DatosX, DatosY: the working copy (mole fractions, -1 empty)
    QString nombreA_;  // more volatile component
    QString nombreB_;  // less volatile component
    std::array<int, kButtons> posBotonX_{};  // Left of picture button i, pixels
    std::array<int, kButtons> posBotonY_{};  // Top of picture button i, pixels

    bool modoTabla_ = false;      // ModoTabla as the editor leaves it
    bool tableAccepted_ = false;  // OK accepted the table
    VleTable acceptedTable_;      // the completed table handed back
    QString lastChosenFile_;      // the file dialogs propose it again while the editor is open
    bool centred_ = false;        // the window was centred on its screen once

    std::array<QLabel*, 5> label1_{};
    std::array<QLabel*, kGridRows> lblNum_{};
    std::array<QLineEdit*, kGridRows> txtX_{};
    std::array<QLineEdit*, kGridRows> txtY_{};
    std::array<bool, kGridRows * 2> selectAllOnRelease_{};  // a click gave the cell the focus
    QScrollBar* vScroll1_ = nullptr;
    ShapeControl* shape1_ = nullptr;
    std::array<PictureButton*, kButtons> buttons_{};
};

}  // namespace zelkor
