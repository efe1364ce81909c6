// The main window's VLE mode: the relative-volatility and table options, the
// three ways into the table editor and what the window does after OK, Cancel
// and a refused OK. The editor never runs modally here: the fake interaction
// plays the user in it through the editor's own methods and returns.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <cmath>
#include <deque>
#include <functional>
#include <ostream>

#include "gui/diagram/DiagramView.h"
#include "gui/widgets/TextBox.h"
#include "support/FormMainFixture.h"
#include "gui/widgets/LineControl.h"
#include "gui/widgets/PictureButton.h"
#include "gui/tableeditor/FormXYinput.h"

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace zelkor::testing {
namespace {

// What the user does in one opening of the editor.
using EditorScript = std::function<void(FormXYinput& editor)>;

void PressOk(FormXYinput& editor) { editor.Aceptar(); }
void PressCancel(FormXYinput& editor) { editor.Cancelar(); }

void SendMouse(QWidget* widget, QEvent::Type type, QPointF at = QPointF(8, 7)) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void Click(QWidget* widget) {
    SendMouse(widget, QEvent::MouseButtonPress);
    SendMouse(widget, QEvent::MouseButtonRelease);
}

// A double-click as the window system delivers it: press, release, then the
// second press as a double-click, and its release.
void DoubleClick(QWidget* widget, QPointF at = QPointF(8, 7)) {
    SendMouse(widget, QEvent::MouseButtonPress, at);
    SendMouse(widget, QEvent::MouseButtonRelease, at);
    SendMouse(widget, QEvent::MouseButtonDblClick, at);
    SendMouse(widget, QEvent::MouseButtonRelease, at);
}

class FormMainVleMode : public FormMainFixture {
  protected:
    void SetUp() override {
        FormMainFixture::SetUp();
        interaction_->modalHandler = [this](QDialog& dialog) { return RunEditor(dialog); };
    }

    // Plays the next script in the editor; the script must close it.
    int RunEditor(QDialog& dialog) {
        auto* editor = dynamic_cast<FormXYinput*>(&dialog);
        if (editor == nullptr) {
            ADD_FAILURE() << "a modal window other than the table editor opened";
            return QDialog::Rejected;
        }
        ++editorOpenings;
        bool closed = false;
        QObject::connect(editor, &QDialog::finished, [&closed] { closed = true; });
        if (scripts.empty()) {
            ADD_FAILURE() << "the table editor opened unexpectedly";
            editor->Cancelar();
            return editor->result();
        }
        const EditorScript script = scripts.front();
        scripts.pop_front();
        script(*editor);
        if (!closed) {
            ADD_FAILURE() << "the script left the table editor open";
            editor->Cancelar();
        }
        return editor->result();
    }

    // The "VLE Table" option clicked, then the edit button, running `script`.
    void OpenEditorFromButton(EditorScript script) {
        scripts.push_back(std::move(script));
        Click(Form().LabelB(3));
        EXPECT_TRUE(scripts.empty()) << "the edit button did not open the editor";
    }

    // Table mode on the start-up table, accepted unchanged.
    void AcceptStartupTable() {
        Form().OptTAB()->click();
        OpenEditorFromButton(PressOk);
        ASSERT_TRUE(State().tableMode);
    }

    // The controls of the relative volatility that the table option hides.
    std::vector<QWidget*> AlphaGroup() {
        FormMain& form = Form();
        return {form.Label1(0), form.Text(1), form.Label1(12), form.Line1(0), form.Image2(0)};
    }

    // Which of the two option states the panel shows.
    void ExpectPanelOf(bool tableOption) {
        FormMain& form = Form();
        EXPECT_EQ(form.OptTAB()->isChecked(), tableOption);
        EXPECT_EQ(form.OptVOL()->isChecked(), !tableOption);
        EXPECT_EQ(form.LabelB(3)->isVisible(), tableOption);
        EXPECT_EQ(form.Image1(3)->isVisible(), tableOption);
        EXPECT_EQ(form.Label1(30)->isVisible(), tableOption);
        for (QWidget* control : AlphaGroup()) EXPECT_EQ(control->isVisible(), !tableOption);
    }

    std::deque<EditorScript> scripts;
    int editorOpenings = 0;
};

TEST_F(FormMainVleMode, DoubleClickOnTableOptionOpensEditorWithStartupRows) {
    FormMain& form = StartProgram();
    form.Text(16)->setText(QStringLiteral("hexane"));
    form.Text(17)->setText(QStringLiteral("octane"));

    scripts.push_back([](FormXYinput& editor) {
        for (int row = 0; row <= 20; ++row) {
            EXPECT_DOUBLE_EQ(editor.DatosX(row), row / 20.0) << "row " << row;
            EXPECT_DOUBLE_EQ(editor.DatosY(row), 2 * (row / 20.0) / (1 + row / 20.0));
        }
        for (int row = 21; row < kVleTableRows; ++row) EXPECT_EQ(editor.DatosX(row), -1.0);
        EXPECT_EQ(editor.TxtX(0)->text(), QStringLiteral("0"));
        EXPECT_EQ(editor.TxtX(11)->text(), QStringLiteral("0.55"));
        EXPECT_EQ(editor.TxTY(2)->text(), QStringLiteral("0.181818"));
        EXPECT_EQ(editor.NombreA(), QStringLiteral("hexane"));
        EXPECT_EQ(editor.NombreB(), QStringLiteral("octane"));
        editor.Cancelar();
    });
    DoubleClick(form.OptTAB());

    EXPECT_EQ(editorOpenings, 1);
    // Cancel from table pending falls back to the relative volatility.
    ExpectPanelOf(false);
    EXPECT_FALSE(State().tableMode);
    EXPECT_EQ(State().vleTable.lastRow, -1);
}

TEST_F(FormMainVleMode, TableOptionWithoutTableKeepsCalculatingWithHiddenAlpha) {
    FormMain& form = StartProgram();
    const QImage before = form.Picture1()->BackingImage().copy();
    const QString rminAlpha2 = form.Text(7)->text();

    form.OptTAB()->click();

    ExpectPanelOf(true);
    EXPECT_FALSE(State().tableMode);
    EXPECT_EQ(form.Picture1()->BackingImage(), before) << "the diagram was redrawn";
    EXPECT_EQ(form.Text(7)->text(), rminAlpha2);

    // Enter in a box still calculates, with the alpha of the hidden box.
    form.Text(1)->setText(QStringLiteral("3"));
    emit form.Text(2)->EnterPressed();
    const QString rminAlpha3 = form.Text(7)->text();
    EXPECT_NE(rminAlpha3, rminAlpha2);
    form.OptVOL()->click();
    EXPECT_EQ(form.Text(7)->text(), rminAlpha3);
    EXPECT_EQ(editorOpenings, 0);
}

TEST_F(FormMainVleMode, OkOnStartupTableCalculatesFromTable) {
    FormMain& form = StartProgram();
    form.Text(2)->setText(QStringLiteral("1"));
    // A hidden alpha far from the table's 2 shows which one the calculation used.
    form.Text(1)->setText(QStringLiteral("3"));
    form.SetModificado(false);

    AcceptStartupTable();

    ExpectPanelOf(true);
    EXPECT_EQ(State().vleTable.lastRow, 20);
    EXPECT_EQ(form.Text(12)->text(), QStringLiteral("xm = 0.46;   ym = 0.63014"));
    EXPECT_EQ(form.Text(7)->text(), QStringLiteral("1.2923"));
    EXPECT_TRUE(form.LblERROR()->text().isEmpty());
    for (int i : {0, 250, 460, 1000}) {
        const double x = i / 1000.0;
        EXPECT_NEAR(form.SuperTablas().yAtX[i], 2 * x / (1 + x), 1e-12) << i;
        EXPECT_NEAR(form.SuperTablas().xAtY[i], x / (2 - x), 1e-12) << i;
    }
    // Neither the acceptance nor the recalculation after it marks the document.
    EXPECT_FALSE(form.Modificado());
}

TEST_F(FormMainVleMode, RelativeVolatilityAndBackReturnsToSameTable) {
    FormMain& form = StartProgram();
    form.Text(2)->setText(QStringLiteral("1"));
    form.Text(1)->setText(QStringLiteral("3"));
    AcceptStartupTable();

    form.OptVOL()->click();
    ExpectPanelOf(false);
    EXPECT_FALSE(State().tableMode);
    EXPECT_EQ(form.Text(7)->text(), QStringLiteral("0.50725")) << "not back on alpha 3";

    form.OptTAB()->click();
    ExpectPanelOf(true);
    EXPECT_TRUE(State().tableMode);
    EXPECT_EQ(form.Text(7)->text(), QStringLiteral("1.2923"));
    EXPECT_EQ(editorOpenings, 1);
}

// Ways of leaving the editor without a table, from table pending or from
// table mode; each ends on the relative volatility with any table accepted
// before kept for a later table option.
struct FallbackCase {
    const char* name;
    bool fromTableMode;
    EditorScript script;
    int messageBoxes;  // refusals the user acknowledges
};

void PrintTo(const FallbackCase& fallback, std::ostream* out) { *out << fallback.name; }

class FormMainVleModeFallback : public FormMainVleMode,
                                public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(FormMainVleModeFallback, EndsOnRelativeVolatility) {
    const FallbackCase& param = GetParam();
    FormMain& form = StartProgram();
    form.Text(2)->setText(QStringLiteral("1"));
    form.Text(1)->setText(QStringLiteral("3"));
    const int acceptedRows = param.fromTableMode ? 20 : -1;
    if (param.fromTableMode)
        AcceptStartupTable();
    else
        form.OptTAB()->click();
    for (int i = 0; i < param.messageBoxes; ++i)
        interaction_->messageAnswers.push_back(MessageAnswer::Ok);

    OpenEditorFromButton(param.script);

    EXPECT_EQ(interaction_->messages.size(), static_cast<std::size_t>(param.messageBoxes));
    ExpectPanelOf(false);
    EXPECT_FALSE(State().tableMode);
    EXPECT_EQ(State().vleTable.lastRow, acceptedRows);
    EXPECT_EQ(form.Text(7)->text(), QStringLiteral("0.50725")) << "not recalculated with alpha 3";

    form.OptTAB()->click();
    EXPECT_EQ(State().tableMode, param.fromTableMode);
    if (param.fromTableMode) {
        EXPECT_EQ(State().vleTable.y[0], 0.0);
        EXPECT_EQ(form.Text(7)->text(), QStringLiteral("1.2923"));
    }
}

void EmptyFirstRowThenOk(FormXYinput& editor) {
    editor.TxtX(0)->setText(QString());
    ASSERT_EQ(editor.DatosX(0), -1.0);
    editor.Aceptar();
}

void ClearTableThenOk(FormXYinput& editor) {
    editor.Borrar();
    editor.Aceptar();
}

// x = 0 with y = 0.1 breaks the pure-component rule; the editor stays open.
void RefusedOkThenCancel(FormXYinput& editor) {
    editor.TxTY(0)->setText(QStringLiteral("0.1"));
    editor.Aceptar();
    EXPECT_FALSE(editor.TableAccepted());
    EXPECT_FALSE(editor.ModoTabla());
    editor.Cancelar();
}

INSTANTIATE_TEST_SUITE_P(
    Editor, FormMainVleModeFallback,
    ::testing::Values(FallbackCase{"EmptyFirstRowFromPending", false, EmptyFirstRowThenOk, 0},
                      FallbackCase{"EmptiedTableFromTableMode", true, ClearTableThenOk, 0},
                      FallbackCase{"RefusedOkThenCancelFromPending", false, RefusedOkThenCancel, 1},
                      FallbackCase{"RefusedOkThenCancelFromTableMode", true, RefusedOkThenCancel,
                                   1}),
    [](const ::testing::TestParamInfo<FallbackCase>& info) { return info.param.name; });

TEST_F(FormMainVleMode, RefusedOkShowsEditorsMessage) {
    StartProgram();
    AcceptStartupTable();
    interaction_->messageAnswers.push_back(MessageAnswer::Ok);
    OpenEditorFromButton(RefusedOkThenCancel);
    ASSERT_EQ(interaction_->messages.size(), 1u);
    EXPECT_EQ(interaction_->messages[0].text, QStringLiteral("ERROR: Invalid data"));
    EXPECT_EQ(interaction_->messages[0].title, QStringLiteral("Error"));
}

TEST_F(FormMainVleMode, CancelInTableModeRebuildsLookupAndRecalculates) {
    FormMain& form = StartProgram();
    AcceptStartupTable();
    const QString rminAtHalf = form.Text(7)->text();  // q = 0.5 on the table
    form.Text(2)->setText(QStringLiteral("1"));
    emit form.Text(2)->EnterPressed();
    ASSERT_EQ(form.Text(7)->text(), QStringLiteral("1.2923"));

    // Spoilt lookup tables and a q written without recalculating: Cancel
    // must rebuild the one and recalculate with the other.
    form.SuperTablas().yAtX.fill(0.9);
    form.SuperTablas().xAtY.fill(0.9);
    form.Text(2)->setText(QStringLiteral("0.5"));
    OpenEditorFromButton(PressCancel);

    ExpectPanelOf(true);
    EXPECT_TRUE(State().tableMode);
    EXPECT_NEAR(form.SuperTablas().yAtX[500], 1.0 / 1.5, 1e-12);
    EXPECT_NEAR(form.SuperTablas().xAtY[500], 0.5 / 1.5, 1e-12);
    EXPECT_EQ(form.Text(7)->text().toStdString(), rminAtHalf.toStdString());
}

TEST_F(FormMainVleMode, DiagramDoubleClickOpensEditorOnlyOverTableCurve) {
    FormMain& form = StartProgram();
    QWidget* surface = form.Picture1()->Surface();
    const QPointF inside(surface->width() / 2.0, surface->height() / 2.0);

    // Relative volatility: never, even with a hover flag left over.
    form.Pointer().SobreCurvaTabla = true;
    DoubleClick(surface, inside);
    EXPECT_EQ(editorOpenings, 0);

    AcceptStartupTable();
    form.Pointer().SobreCurvaTabla = false;
    DoubleClick(surface, inside);
    EXPECT_EQ(editorOpenings, 1);

    form.Pointer().SobreCurvaTabla = true;
    scripts.push_back(PressCancel);
    DoubleClick(surface, inside);
    EXPECT_EQ(editorOpenings, 2);
    EXPECT_TRUE(State().tableMode);

    // Timer2 clears the flag within its 600 ms period.
    form.Pointer().SobreCurvaTabla = true;
    ASSERT_TRUE(WaitUntil([&] { return !form.Pointer().SobreCurvaTabla; }, 1500));
    DoubleClick(surface, inside);
    EXPECT_EQ(editorOpenings, 2);
}

TEST_F(FormMainVleMode, NamesFromEditorBecomeAxisTitles) {
    FormMain& form = StartProgram();
    ASSERT_EQ(State().language, Language::English);
    interaction_->openFileAnswers.push_back(QStringLiteral(ZELKOR_TEST_DATA_DIR) +
                                            QStringLiteral("/startup_table.vle"));
    form.OptTAB()->click();
    OpenEditorFromButton([](FormXYinput& editor) {
        editor.Abrir();
        ASSERT_EQ(editor.NombreA(), QStringLiteral("Benceno"));
        editor.Aceptar();
    });

    ASSERT_TRUE(State().tableMode);
    // The language switch after OK turns the sample names into English.
    EXPECT_EQ(form.Text(16)->text(), QStringLiteral("benzene"));
    EXPECT_EQ(form.Text(17)->text(), QStringLiteral("toluene"));
    EXPECT_EQ(form.TituloEjeX(), QStringLiteral("X: Mole fraction of benzene in liquid phase"));
    EXPECT_EQ(form.TituloEjeY(), QStringLiteral("Y: Mole fraction of benzene in vapor phase"));
    // Writing a new name is a change of the document.
    EXPECT_TRUE(form.Modificado());
}

}  // namespace
}  // namespace zelkor::testing
