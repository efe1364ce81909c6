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
#include "gui/mainwindow/CalculationRunner.h"
#include "gui/mainwindow/ProjectDocument.h"
#include "gui/tableeditor/TableEditor.h"
#include "gui/widgets/LineControl.h"
#include "gui/widgets/PictureButton.h"
#include "gui/widgets/TextBox.h"
#include "support/MainWindowFixture.h"
#include "support/TimerEvents.h"

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace zelkor::testing {
namespace {

// What the user does in one opening of the editor.
using EditorScript = std::function<void(TableEditor& editor)>;

void PressOk(TableEditor& editor) { editor.Accept(); }
void PressCancel(TableEditor& editor) { editor.Cancel(); }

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

class MainWindowVleMode : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        interaction_->modalHandler = [this](QDialog& dialog) { return RunEditor(dialog); };
    }

    // Plays the next script in the editor; the script must close it.
    int RunEditor(QDialog& dialog) {
        auto* editor = dynamic_cast<TableEditor*>(&dialog);
        if (editor == nullptr) {
            ADD_FAILURE() << "a modal window other than the table editor opened";
            return QDialog::Rejected;
        }
        ++editorOpenings;
        bool closed = false;
        QObject::connect(editor, &QDialog::finished, editor, [&closed] { closed = true; });
        if (scripts.empty()) {
            ADD_FAILURE() << "the table editor opened unexpectedly";
            editor->Cancel();
            return editor->result();
        }
        const EditorScript script = scripts.front();
        scripts.pop_front();
        script(*editor);
        if (!closed) {
            ADD_FAILURE() << "the script left the table editor open";
            editor->Cancel();
        }
        return editor->result();
    }

    // The "VLE Table" option clicked, then the edit button, running `script`.
    void OpenEditorFromButton(EditorScript script) {
        scripts.push_back(std::move(script));
        Click(Window().Button(PanelButton::EditTable).Caption());
        EXPECT_TRUE(scripts.empty()) << "the edit button did not open the editor";
    }

    // Table mode on the start-up table, accepted unchanged.
    void AcceptStartupTable() {
        Window().Panel()->TableOption()->click();
        OpenEditorFromButton(PressOk);
        ASSERT_TRUE(State().tableMode);
    }

    // The controls of the relative volatility that the table option hides.
    std::vector<QWidget*> AlphaGroup() {
        MainWindow& window = Window();
        return {window.Caption(PanelCaption::AlphaTitle), window.Box(InputBox::Alpha),
                window.Caption(PanelCaption::AlphaSymbol), window.Track(Slider::Alpha),
                window.Knob(Slider::Alpha)};
    }

    // Which of the two option states the panel shows.
    void ExpectPanelOf(bool tableOption) {
        MainWindow& window = Window();
        EXPECT_EQ(window.Panel()->TableOption()->isChecked(), tableOption);
        EXPECT_EQ(window.Panel()->VolatilityOption()->isChecked(), !tableOption);
        EXPECT_EQ(window.Button(PanelButton::EditTable).Caption()->isVisible(), tableOption);
        EXPECT_EQ(window.Button(PanelButton::EditTable).Face()->isVisible(), tableOption);
        EXPECT_EQ(window.Caption(PanelCaption::TableTitle)->isVisible(), tableOption);
        for (QWidget* control : AlphaGroup()) EXPECT_EQ(control->isVisible(), !tableOption);
    }

    std::deque<EditorScript> scripts;
    int editorOpenings = 0;
};

TEST_F(MainWindowVleMode, DoubleClickOnTableOptionOpensEditorWithStartupRows) {
    MainWindow& window = StartProgram();
    window.Box(InputBox::MoreVolatileName)->setText(QStringLiteral("hexane"));
    window.Box(InputBox::LessVolatileName)->setText(QStringLiteral("octane"));

    scripts.push_back([](TableEditor& editor) {
        for (int row = 0; row <= 20; ++row) {
            EXPECT_DOUBLE_EQ(editor.WorkingX(row), row / 20.0) << "row " << row;
            EXPECT_DOUBLE_EQ(editor.WorkingY(row), 2 * (row / 20.0) / (1 + row / 20.0));
        }
        for (int row = 21; row < kVleTableRows; ++row) EXPECT_EQ(editor.WorkingX(row), -1.0);
        EXPECT_EQ(editor.XCell(0)->text(), QStringLiteral("0"));
        EXPECT_EQ(editor.XCell(11)->text(), QStringLiteral("0.55"));
        EXPECT_EQ(editor.YCell(2)->text(), QStringLiteral("0.181818"));
        EXPECT_EQ(editor.MoreVolatileName(), QStringLiteral("hexane"));
        EXPECT_EQ(editor.LessVolatileName(), QStringLiteral("octane"));
        editor.Cancel();
    });
    DoubleClick(window.Panel()->TableOption());

    EXPECT_EQ(editorOpenings, 1);
    // Cancel from table pending falls back to the relative volatility.
    ExpectPanelOf(false);
    EXPECT_FALSE(State().tableMode);
    EXPECT_EQ(State().vleTable.lastRow, -1);
}

TEST_F(MainWindowVleMode, TableOptionWithoutTableKeepsCalculatingWithHiddenAlpha) {
    MainWindow& window = StartProgram();
    const QImage before = window.Diagram()->Image().copy();
    const QString rminAlpha2 = window.Box(InputBox::Rmin)->text();

    window.Panel()->TableOption()->click();

    ExpectPanelOf(true);
    EXPECT_FALSE(State().tableMode);
    EXPECT_EQ(window.Diagram()->Image(), before) << "the diagram was redrawn";
    EXPECT_EQ(window.Box(InputBox::Rmin)->text(), rminAlpha2);

    // Enter in a box still calculates, with the alpha of the hidden box.
    window.Box(InputBox::Alpha)->setText(QStringLiteral("3"));
    emit window.Box(InputBox::Q)->EnterPressed();
    const QString rminAlpha3 = window.Box(InputBox::Rmin)->text();
    EXPECT_NE(rminAlpha3, rminAlpha2);
    window.Panel()->VolatilityOption()->click();
    EXPECT_EQ(window.Box(InputBox::Rmin)->text(), rminAlpha3);
    EXPECT_EQ(editorOpenings, 0);
}

TEST_F(MainWindowVleMode, OkOnStartupTableCalculatesFromTable) {
    MainWindow& window = StartProgram();
    window.Box(InputBox::Q)->setText(QStringLiteral("1"));
    // A hidden alpha far from the table's 2 shows which one the calculation used.
    window.Box(InputBox::Alpha)->setText(QStringLiteral("3"));
    window.Document().SetModified(false);

    AcceptStartupTable();

    ExpectPanelOf(true);
    EXPECT_EQ(State().vleTable.lastRow, 20);
    EXPECT_EQ(window.Box(InputBox::Pinch)->text(), QStringLiteral("xm = 0.46;   ym = 0.63014"));
    EXPECT_EQ(window.Box(InputBox::Rmin)->text(), QStringLiteral("1.2923"));
    EXPECT_TRUE(window.ErrorLabel()->text().isEmpty());
    for (int i : {0, 250, 460, 1000}) {
        const double x = i / 1000.0;
        EXPECT_NEAR(window.Lookup().yAtX[i], 2 * x / (1 + x), 1e-12) << i;
        EXPECT_NEAR(window.Lookup().xAtY[i], x / (2 - x), 1e-12) << i;
    }
    // Neither the acceptance nor the recalculation after it marks the document.
    EXPECT_FALSE(window.Document().IsModified());
}

TEST_F(MainWindowVleMode, RelativeVolatilityAndBackReturnsToSameTable) {
    MainWindow& window = StartProgram();
    window.Box(InputBox::Q)->setText(QStringLiteral("1"));
    window.Box(InputBox::Alpha)->setText(QStringLiteral("3"));
    AcceptStartupTable();

    window.Panel()->VolatilityOption()->click();
    ExpectPanelOf(false);
    EXPECT_FALSE(State().tableMode);
    EXPECT_EQ(window.Box(InputBox::Rmin)->text(), QStringLiteral("0.50725"))
        << "not back on alpha 3";

    window.Panel()->TableOption()->click();
    ExpectPanelOf(true);
    EXPECT_TRUE(State().tableMode);
    EXPECT_EQ(window.Box(InputBox::Rmin)->text(), QStringLiteral("1.2923"));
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

class MainWindowVleModeFallback : public MainWindowVleMode,
                                  public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(MainWindowVleModeFallback, EndsOnRelativeVolatility) {
    const FallbackCase& param = GetParam();
    MainWindow& window = StartProgram();
    window.Box(InputBox::Q)->setText(QStringLiteral("1"));
    window.Box(InputBox::Alpha)->setText(QStringLiteral("3"));
    const int acceptedRows = param.fromTableMode ? 20 : -1;
    if (param.fromTableMode)
        AcceptStartupTable();
    else
        window.Panel()->TableOption()->click();
    for (int i = 0; i < param.messageBoxes; ++i)
        interaction_->messageAnswers.push_back(MessageAnswer::Ok);

    OpenEditorFromButton(param.script);

    EXPECT_EQ(interaction_->messages.size(), static_cast<std::size_t>(param.messageBoxes));
    ExpectPanelOf(false);
    EXPECT_FALSE(State().tableMode);
    EXPECT_EQ(State().vleTable.lastRow, acceptedRows);
    EXPECT_EQ(window.Box(InputBox::Rmin)->text(), QStringLiteral("0.50725"))
        << "not recalculated with alpha 3";

    window.Panel()->TableOption()->click();
    EXPECT_EQ(State().tableMode, param.fromTableMode);
    if (param.fromTableMode) {
        EXPECT_EQ(State().vleTable.y[0], 0.0);
        EXPECT_EQ(window.Box(InputBox::Rmin)->text(), QStringLiteral("1.2923"));
    }
}

void EmptyFirstRowThenOk(TableEditor& editor) {
    editor.XCell(0)->setText(QString());
    ASSERT_EQ(editor.WorkingX(0), -1.0);
    editor.Accept();
}

void ClearTableThenOk(TableEditor& editor) {
    editor.ClearTable();
    editor.Accept();
}

// x = 0 with y = 0.1 breaks the pure-component rule; the editor stays open.
void RefusedOkThenCancel(TableEditor& editor) {
    editor.YCell(0)->setText(QStringLiteral("0.1"));
    editor.Accept();
    EXPECT_FALSE(editor.TableAccepted());
    EXPECT_FALSE(editor.TableMode());
    editor.Cancel();
}

INSTANTIATE_TEST_SUITE_P(
    Editor, MainWindowVleModeFallback,
    ::testing::Values(FallbackCase{"EmptyFirstRowFromPending", false, EmptyFirstRowThenOk, 0},
                      FallbackCase{"EmptiedTableFromTableMode", true, ClearTableThenOk, 0},
                      FallbackCase{"RefusedOkThenCancelFromPending", false, RefusedOkThenCancel, 1},
                      FallbackCase{"RefusedOkThenCancelFromTableMode", true, RefusedOkThenCancel,
                                   1}),
    [](const ::testing::TestParamInfo<FallbackCase>& info) { return info.param.name; });

TEST_F(MainWindowVleMode, RefusedOkShowsEditorsMessage) {
    StartProgram();
    AcceptStartupTable();
    interaction_->messageAnswers.push_back(MessageAnswer::Ok);
    OpenEditorFromButton(RefusedOkThenCancel);
    ASSERT_EQ(interaction_->messages.size(), 1u);
    EXPECT_EQ(interaction_->messages[0].text, QStringLiteral("ERROR: Invalid data"));
    EXPECT_EQ(interaction_->messages[0].title, QStringLiteral("Error"));
}

TEST_F(MainWindowVleMode, CancelInTableModeRebuildsLookupAndRecalculates) {
    MainWindow& window = StartProgram();
    AcceptStartupTable();
    const QString rminAtHalf = window.Box(InputBox::Rmin)->text();  // q = 0.5 on the table
    window.Box(InputBox::Q)->setText(QStringLiteral("1"));
    emit window.Box(InputBox::Q)->EnterPressed();
    ASSERT_EQ(window.Box(InputBox::Rmin)->text(), QStringLiteral("1.2923"));

    // Spoilt lookup tables and a q written without recalculating: Cancel
    // must rebuild the one and recalculate with the other.
    window.Lookup().yAtX.fill(0.9);
    window.Lookup().xAtY.fill(0.9);
    window.Box(InputBox::Q)->setText(QStringLiteral("0.5"));
    OpenEditorFromButton(PressCancel);

    ExpectPanelOf(true);
    EXPECT_TRUE(State().tableMode);
    EXPECT_NEAR(window.Lookup().yAtX[500], 1.0 / 1.5, 1e-12);
    EXPECT_NEAR(window.Lookup().xAtY[500], 0.5 / 1.5, 1e-12);
    EXPECT_EQ(window.Box(InputBox::Rmin)->text().toStdString(), rminAtHalf.toStdString());
}

TEST_F(MainWindowVleMode, DiagramDoubleClickOpensEditorOnlyOverTableCurve) {
    MainWindow& window = StartProgram();
    QWidget* surface = window.Diagram()->Surface();
    const QPointF inside(surface->width() / 2.0, surface->height() / 2.0);

    // Relative volatility: never, even with a hover flag left over.
    window.Drag().overTableCurve = true;
    DoubleClick(surface, inside);
    EXPECT_EQ(editorOpenings, 0);

    AcceptStartupTable();
    window.Drag().overTableCurve = false;
    DoubleClick(surface, inside);
    EXPECT_EQ(editorOpenings, 1);

    window.Drag().overTableCurve = true;
    scripts.push_back(PressCancel);
    DoubleClick(surface, inside);
    EXPECT_EQ(editorOpenings, 2);
    EXPECT_TRUE(State().tableMode);

    // Timer2's tick (every 600 ms) clears the flag.
    window.Drag().overTableCurve = true;
    FireTimeout(*window.HoverTimer());
    ASSERT_FALSE(window.Drag().overTableCurve);
    DoubleClick(surface, inside);
    EXPECT_EQ(editorOpenings, 2);
}

TEST_F(MainWindowVleMode, NamesFromEditorBecomeAxisTitles) {
    MainWindow& window = StartProgram();
    ASSERT_EQ(State().language, Language::English);
    interaction_->openFileAnswers.push_back(QStringLiteral(ZELKOR_TEST_DATA_DIR) +
                                            QStringLiteral("/startup_table.vle"));
    window.Panel()->TableOption()->click();
    OpenEditorFromButton([](TableEditor& editor) {
        editor.OpenTableFile();
        ASSERT_EQ(editor.MoreVolatileName(), QStringLiteral("Benceno"));
        editor.Accept();
    });

    ASSERT_TRUE(State().tableMode);
    // The language switch after OK turns the sample names into English.
    EXPECT_EQ(window.Box(InputBox::MoreVolatileName)->text(), QStringLiteral("benzene"));
    EXPECT_EQ(window.Box(InputBox::LessVolatileName)->text(), QStringLiteral("toluene"));
    EXPECT_EQ(window.Calculation().XAxisTitle(),
              QStringLiteral("X: Mole fraction of benzene in liquid phase"));
    EXPECT_EQ(window.Calculation().YAxisTitle(),
              QStringLiteral("Y: Mole fraction of benzene in vapor phase"));
    // Writing a new name is a change of the document.
    EXPECT_TRUE(window.Document().IsModified());
}

}  // namespace
}  // namespace zelkor::testing
