// The table editor window driven directly, never through exec(): grid,
// cells, keyboard and wheel navigation, OK's acceptance and hand-back, the
// table file and the clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <memory>
#include <ostream>

#include "gui/tableeditor/TableEditor.h"
#include "gui/widgets/PictureButton.h"
#include "support/FakeInteraction.h"
#include "support/FullDisk.h"
#include "support/PointerEvents.h"
#include "support/RecordingInteraction.h"
#include "support/TableRows.h"

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace zelkor {
namespace {

using testing::FakeInteraction;

using testing::TableOf;

class TableEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without the folder the settings would point nowhere.
        ASSERT_TRUE(programFolder_.isValid());
        settings_.language = Language::English;
        settings_.decimalSymbol = QStringLiteral(".");
        // The Save as dialog starts in this folder until a table folder is known.
        settings_.programFolder = programFolder_.path();
        // Clears the clipboard so that no text left by an earlier test reaches a paste or copy
        // check.
        QGuiApplication::clipboard()->clear();
    }

    // Destroys the editor before any other member of the fixture goes.
    void TearDown() override { editor_.reset(); }

    // Loads the editor as the main window does and shows it without a modal loop.
    TableEditor& Open(const VleTable& table = VleTable::StartupTable(),
                      const QString& moreVolatileName = QStringLiteral("Benceno"),
                      const QString& lessVolatileName = QStringLiteral("Tolueno")) {
        // Replaces any earlier editor, which is destroyed here; a reference returned by an earlier
        // Open dangles afterwards.
        editor_ = std::make_unique<TableEditor>(interaction_, settings_, table, tableMode_,
                                                moreVolatileName, lessVolatileName);
        // Shown without exec(), so the test drives the window directly and receives control back
        // at once.
        editor_->show();
        return *editor_;
    }

    // Makes the shown editor the active window, so that focus moves and the
    // activation installs the wheel hook.
    void Activate() {
        // Both calls plus processEvents are needed for the activation to be delivered before the
        // check.
        editor_->activateWindow();
        QApplication::setActiveWindow(editor_.get());
        QCoreApplication::processEvents();
        // Focus and the wheel hook depend on activation, so the tests that use either stop here if
        // it failed.
        ASSERT_TRUE(editor_->isActiveWindow());
    }

    static void Press(QWidget* widget, int key, const QString& text = QString()) {
        // Sent synchronously, press then release, to the given widget, not to the focus widget.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &release);
    }

    static void Wheel(QWidget* widget, int rotation) {
        const QPointF inside(5, 5);
        // A vertical angle delta of 120 is one notch; positive turns away from the user; no pixel
        // delta.
        QWheelEvent wheel(inside, widget->mapToGlobal(inside), QPoint(), QPoint(0, rotation),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
    }

    // Clicks 10 pixels in from the widget's corner through the shared pointer helper.
    static void Click(QWidget* widget) { testing::ClickAt(widget, QPointF(10, 10)); }

    // The next message box is expected and answered with OK.
    void ExpectMessage() { interaction_.fake.messageAnswers.push_back(MessageAnswer::Ok); }
    // Every message box shown so far, in order, as the fake recorded it.
    const std::vector<testing::ShownMessage>& Messages() const {
        return interaction_.fake.messages;
    }

    // EXPECT rather than ASSERT because the helper returns a value; a file that cannot be opened
    // reads as empty text.
    QString ReadAll(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        // Latin-1 maps each byte to one character, so two files compare byte for byte.
        return QString::fromLatin1(file.readAll());
    }

    QTemporaryDir programFolder_;
    QTemporaryDir files_;
    TableEditorSettings settings_;  // what the main window hands the editor
    // Passed into the editor on Open; refusal tests set it to see it cleared.
    bool tableMode_ = false;
    testing::RecordingInteraction interaction_;
    // Built by Open; null until then.
    std::unique_ptr<TableEditor> editor_;
};

TEST_F(TableEditorTest, OpensOnTheStartupTableWithTheScrollBarFocused) {
    TableEditor& editor = Open();
    Activate();
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("VLE: Vapor-Liquid Equilibrium table"));
    // The grid shows 12 rows of the 100, so the scroll bar runs from 0 to 88 and a page step moves
    // 11 rows.
    EXPECT_EQ(editor.size(), QSize(455, 543));
    EXPECT_EQ(QApplication::focusWidget(), editor.ScrollBar());
    EXPECT_EQ(editor.ScrollBar()->maximum(), 88);
    EXPECT_EQ(editor.ScrollBar()->pageStep(), 11);

    EXPECT_EQ(editor.RowNumber(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(editor.XCell(0)->text(), QStringLiteral("0"));
    EXPECT_EQ(editor.XCell(1)->text(), QStringLiteral("0.05"));
    EXPECT_EQ(editor.YCell(1)->text(), QStringLiteral("0.0952381"));
    // Cells are 27 pixels high but rows start 26 apart, and the y column starts at 78 + 174 - 1 =
    // 251, so neighbouring cells share their border line.
    EXPECT_EQ(editor.XCell(0)->geometry(), QRect(78, 73, 174, 27));
    EXPECT_EQ(editor.YCell(11)->geometry(), QRect(251, 73 + 26 * 11, 174, 27));

    // Rows 21 and 22 at the bottom of the grid: the last start-up row and the first empty one.
    editor.ScrollBar()->setValue(9);
    EXPECT_EQ(editor.RowNumber(11)->text(), QStringLiteral("21"));
    EXPECT_EQ(editor.XCell(11)->text(), QStringLiteral("1"));
    editor.ScrollBar()->setValue(10);
    EXPECT_EQ(editor.RowNumber(11)->text(), QStringLiteral("22"));
    EXPECT_EQ(editor.XCell(11)->text(), QString());
    EXPECT_EQ(editor.YCell(11)->text(), QString());
    // The refill stored nothing.
    EXPECT_EQ(editor.WorkingX(21), -1.0);
    // The refilling flag is only raised while cells are filled.
    EXPECT_FALSE(editor.Refilling());
}

TEST_F(TableEditorTest, PictureButtonsSitAtTheirPlacesWithCaptionsInEitherLanguage) {
    settings_.language = Language::Spanish;
    TableEditor& editor = Open();
    const char* spanish[] = {"Aceptar",         "Cancelar",     "Borrar tabla", "Abrir...",
                             "Guardar como...", "Cortar tabla", "Copiar tabla", "Pegar tabla"};
    // Face positions in EditorButton order; each caption sits 6 pixels below its face's top.
    const QPoint places[] = {{160, 491}, {305, 491}, {305, 450}, {15, 450},
                             {160, 450}, {15, 409},  {160, 409}, {305, 409}};
    // The enum's order matches the arrays: Ok, Cancel, Clear table, Open, Save as, Cut, Copy,
    // Paste.
    for (int i = 0; i < TableEditor::kButtons; ++i) {
        EXPECT_EQ(editor.Button(static_cast<EditorButton>(i)).Caption()->text(),
                  QString::fromUtf8(spanish[i]))
            << i;
        EXPECT_EQ(editor.Button(static_cast<EditorButton>(i)).Face()->pos(), places[i]) << i;
        EXPECT_EQ(editor.Button(static_cast<EditorButton>(i)).Caption()->pos(),
                  places[i] + QPoint(0, 6))
            << i;
    }
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Tabla de equilibrio Líquido-Vapor"));

    settings_.language = Language::English;
    // The Spanish editor is destroyed here; only `english` may be used from now on.
    TableEditor& english = Open();
    EXPECT_EQ(english.Button(EditorButton::Ok).Caption()->text(), QStringLiteral("Ok"));
    EXPECT_EQ(english.Button(EditorButton::PasteTable).Caption()->text(),
              QStringLiteral("Paste table"));
}

TEST_F(TableEditorTest, ClickOnClearTableCaptionEmptiesTheGrid) {
    TableEditor& editor = Open();
    editor.ScrollBar()->setValue(5);
    // A click on the caption label triggers the button like a click on its face.
    Click(editor.Button(EditorButton::ClearTable).Caption());
    // Clearing also scrolls back to the top.
    EXPECT_EQ(editor.ScrollBar()->value(), 0);
    EXPECT_EQ(editor.XCell(0)->text(), QString());
    // Every one of the table's rows, not only the shown ones, holds the empty value.
    for (int row = 0; row < kVleTableRows; ++row) {
        EXPECT_EQ(editor.WorkingX(row), -1.0);
        EXPECT_EQ(editor.WorkingY(row), -1.0);
    }
}

// ---- Cells -------------------------------------------------------------------

struct CellRow {
    const char* name;
    const char* typed;
    double stored;
};

class TableEditorCellTest : public TableEditorTest,
                            public ::testing::WithParamInterface<CellRow> {};

// Each text change is stored at once, without Enter or leaving the cell.
TEST_P(TableEditorCellTest, StoresOnEveryChange) {
    TableEditor& editor = Open();
    // Top row index 3 plus grid row 2 gives table row index 5, whose x is 5 x 0.05 = 0.25.
    editor.ScrollBar()->setValue(3);  // grid row 2 is table row 5
    editor.YCell(2)->setText(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(editor.WorkingY(5), GetParam().stored);
    // Changing the y leaves the x of the row untouched.
    EXPECT_EQ(editor.WorkingX(5), 0.25);
}

// -1, empty and blank text all mean an empty cell; text with no leading number stores 0; a comma
// and a point both work as the decimal mark whatever decimalSymbol says; trailing text after the
// number is dropped.
const CellRow kCellRows[] = {
    {"MinusOneEmptiesTheValue", "-1", -1.0},
    {"EmptyTextEmptiesTheValue", "", -1.0},
    {"BlanksEmptyTheValue", "   ", -1.0},
    {"TextWithoutANumberStoresZero", "abc", 0.0},
    {"DecimalComma", "0,375", 0.375},
    {"DecimalPoint", "0.375", 0.375},
    {"TextAfterTheNumberIsIgnored", "0.5x", 0.5},
};
INSTANTIATE_TEST_SUITE_P(Typed, TableEditorCellTest, ::testing::ValuesIn(kCellRows),
                         [](const auto& info) { return info.param.name; });

// The period key inserts the decimal symbol from the settings, here a comma, and the value is
// stored as a number.
TEST_F(TableEditorTest, TypedDecimalKeyBecomesTheDecimalSymbol) {
    settings_.decimalSymbol = QStringLiteral(",");
    TableEditor& editor = Open(VleTable());
    Activate();
    editor.XCell(0)->setFocus();
    Press(editor.XCell(0), Qt::Key_0, QStringLiteral("0"));
    Press(editor.XCell(0), Qt::Key_Period, QStringLiteral("."));
    Press(editor.XCell(0), Qt::Key_4, QStringLiteral("4"));
    EXPECT_EQ(editor.XCell(0)->text(), QStringLiteral("0,4"));
    EXPECT_EQ(editor.WorkingX(0), 0.4);
    // A row with an x and no y shows "-1" after the next refill.
    editor.ScrollBar()->setValue(1);
    editor.ScrollBar()->setValue(0);
    EXPECT_EQ(editor.XCell(0)->text(), QStringLiteral("0,4"));
    // The half row refills with its y shown as "-1", the stored empty value.
    EXPECT_EQ(editor.YCell(0)->text(), QStringLiteral("-1"));
}

// ---- Keyboard navigation -----------------------------------------------------

TEST_F(TableEditorTest, ArrowsAndEnterWalkTheCellsAndScrollAtTheEdges) {
    TableEditor& editor = Open();
    Activate();

    editor.XCell(3)->setFocus();
    Press(editor.XCell(3), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), editor.XCell(4));
    // Moving by key selects the whole text of the new cell.
    EXPECT_TRUE(editor.XCell(4)->hasSelectedText());
    Press(editor.XCell(4), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), editor.YCell(4));
    // With all text selected, Right counts as leaving from the end of the y cell and moves to the
    // next row's x.
    Press(editor.YCell(4), Qt::Key_Right);  // whole text selected: the caret counts as at the end
    EXPECT_EQ(QApplication::focusWidget(), editor.XCell(5));
    Press(editor.XCell(5), Qt::Key_Left);  // and as at the start
    EXPECT_EQ(QApplication::focusWidget(), editor.YCell(4));
    Press(editor.YCell(4), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), editor.YCell(3));

    // Down in the bottom grid row scrolls one row and keeps the focus there.
    editor.XCell(11)->setFocus();
    Press(editor.XCell(11), Qt::Key_Down);
    EXPECT_EQ(editor.ScrollBar()->value(), 1);
    // After one row of scrolling the bottom grid row shows table row 13, x = 12 x 0.05 = 0.6.
    EXPECT_EQ(editor.RowNumber(11)->text(), QStringLiteral("13"));
    EXPECT_EQ(editor.XCell(11)->text(), QStringLiteral("0.6"));
    // Focus stays on the same grid cell, which now shows the next table row.
    EXPECT_EQ(QApplication::focusWidget(), editor.XCell(11));

    // Enter in the last y cell scrolls and goes on to the next row's x.
    editor.YCell(11)->setFocus();
    // Enter in the bottom y cell scrolls one row (1 to 2) and goes to the x of the same bottom
    // grid row.
    Press(editor.YCell(11), Qt::Key_Enter);
    EXPECT_EQ(editor.ScrollBar()->value(), 2);
    EXPECT_EQ(QApplication::focusWidget(), editor.XCell(11));

    // Left at the start of the top x cell scrolls up into the row above's y.
    editor.XCell(0)->setFocus();
    // Left at the start of the top x cell scrolls up, from 1 to 0... here from 2 to 1, and moves
    // to the y cell of the top grid row.
    Press(editor.XCell(0), Qt::Key_Left);
    EXPECT_EQ(editor.ScrollBar()->value(), 1);
    EXPECT_EQ(QApplication::focusWidget(), editor.YCell(0));

    // Up in the top row scrolls up.
    Press(editor.YCell(0), Qt::Key_Up);
    EXPECT_EQ(editor.ScrollBar()->value(), 0);
    // At scroll value 0 there is no row above, so Up leaves the value at 0.
    Press(editor.YCell(0), Qt::Key_Up);
    EXPECT_EQ(editor.ScrollBar()->value(), 0);
}

// Navigation by Left happens only with the caret at position 0; inside the text it moves the
// caret.
TEST_F(TableEditorTest, LeftWithTheCaretInsideTheTextStaysInTheCell) {
    TableEditor& editor = Open();
    Activate();
    // Top row at value 4 is table row 5, x 0.2, text "0.2"; the caret sits between the 0 and the
    // point.
    editor.ScrollBar()->setValue(4);
    editor.XCell(0)->setFocus();
    editor.XCell(0)->setCursorPosition(2);
    Press(editor.XCell(0), Qt::Key_Left);
    EXPECT_EQ(editor.ScrollBar()->value(), 4);
    EXPECT_EQ(QApplication::focusWidget(), editor.XCell(0));
    EXPECT_EQ(editor.XCell(0)->cursorPosition(), 1);
}

TEST_F(TableEditorTest, DownAtTheBottomOfTheTableDoesNothing) {
    TableEditor& editor = Open();
    Activate();
    // The last scroll value, 88, shows rows 89 to 100.
    editor.ScrollBar()->setValue(88);
    EXPECT_EQ(editor.RowNumber(11)->text(), QStringLiteral("100"));
    editor.YCell(11)->setFocus();
    // Neither Down nor Right in the last y cell of the table scrolls or moves focus.
    Press(editor.YCell(11), Qt::Key_Down);
    Press(editor.YCell(11), Qt::Key_Right);
    EXPECT_EQ(editor.ScrollBar()->value(), 88);
    EXPECT_EQ(QApplication::focusWidget(), editor.YCell(11));
}

// ---- Mouse wheel -------------------------------------------------------------

TEST_F(TableEditorTest, WheelScrollsOneRowPerEventAndStopsAtTheTop) {
    TableEditor& editor = Open();
    // Showing the window does not install the hook; activation does.
    EXPECT_FALSE(editor.Wheel().Installed());
    Activate();
    ASSERT_TRUE(editor.Wheel().Installed());

    editor.ScrollBar()->setValue(10);  // rows 11 to 22
    Wheel(editor.XCell(3), 120);       // one notch away from the user
    // A notch away from the user moves one row up, so the top row becomes table row 10.
    EXPECT_EQ(editor.ScrollBar()->value(), 9);
    EXPECT_EQ(editor.RowNumber(0)->text(), QStringLiteral("10"));
    // One event moves one row whatever its size: -360 goes from 9 only to 10.
    Wheel(editor.XCell(3), -360);  // three notches towards the user in one event
    EXPECT_EQ(editor.ScrollBar()->value(), 10);
    Wheel(editor.ScrollBar(), 120);  // the scroll bar would take three rows on its own
    EXPECT_EQ(editor.ScrollBar()->value(), 9);

    // At the top, wheeling up stays at 0; the hook catches the wheel over a label too.
    editor.ScrollBar()->setValue(0);
    Wheel(editor.Label(EditorLabel::XHead), 120);
    EXPECT_EQ(editor.ScrollBar()->value(), 0);
}

TEST_F(TableEditorTest, WheelHookLastsFromActivationToClosing) {
    TableEditor& editor = Open();
    Activate();
    // A second activation (after a message box, say) keeps the one hook.
    QEvent activation(QEvent::WindowActivate);
    // A second activation event must not install a second hook: one notch still moves exactly one
    // row, 5 to 6.
    QApplication::sendEvent(&editor, &activation);
    editor.ScrollBar()->setValue(5);
    Wheel(editor.XCell(0), -120);
    EXPECT_EQ(editor.ScrollBar()->value(), 6);

    // Cancel closes the editor and removes the hook.
    editor.Cancel();
    EXPECT_FALSE(editor.Wheel().Installed());

    // The next opening scrolls with the wheel again.
    TableEditor& next = Open();
    Activate();
    // A new editor installs its own hook on activation.
    EXPECT_TRUE(next.Wheel().Installed());
    Wheel(next.YCell(0), -120);
    EXPECT_EQ(next.ScrollBar()->value(), 1);
}

// ---- OK and Cancel -----------------------------------------------------------

TEST_F(TableEditorTest, OkCompletesTheTableAndHandsItBack) {
    TableEditor& editor =
        Open(TableOf({{0.1, 0.2}, {0.5, 0.7}}), QStringLiteral("Metanol"), QStringLiteral("Agua"));
    // OK adds the end points (0, 0) and (1, 1) around the two rows, giving four rows and lastRow
    // 3.
    editor.Accept();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    ASSERT_TRUE(editor.TableAccepted());
    // An accepted table turns table mode on, though the editor was opened with table mode off.
    EXPECT_TRUE(editor.TableMode());
    const VleTable& table = editor.AcceptedTable();
    EXPECT_EQ(table.lastRow, 3);
    const double expected[4][2] = {{0, 0}, {0.1, 0.2}, {0.5, 0.7}, {1, 1}};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(table.x[row], expected[row][0]) << row;
        EXPECT_EQ(table.y[row], expected[row][1]) << row;
    }
    // Rows past lastRow keep the empty value.
    EXPECT_EQ(table.x[4], -1.0);
    EXPECT_EQ(editor.MoreVolatileName(), QStringLiteral("Metanol"));
    EXPECT_EQ(editor.LessVolatileName(), QStringLiteral("Agua"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TableEditorTest, OkDropsRowsAfterTheFirstXOfOne) {
    // The row with x = 1 ends the table: the last row after it, (0.2, 0.1), is dropped.
    TableEditor& editor = Open(TableOf({{0, 0}, {0.4, 0.6}, {1, 1}, {0.2, 0.1}}));
    editor.Accept();
    ASSERT_TRUE(editor.TableAccepted());
    EXPECT_EQ(editor.AcceptedTable().lastRow, 2);
    EXPECT_EQ(editor.AcceptedTable().x[3], -1.0);
    // Dropping empties only the x; the y of the dropped row stays in the table.
    EXPECT_EQ(editor.AcceptedTable().y[3], 0.1);  // y of a dropped row stays
}

struct RefusalRow {
    const char* name;
    Language language;
    VleTable table;
    const char* message;
};

class TableEditorRefusalTest : public TableEditorTest,
                               public ::testing::WithParamInterface<RefusalRow> {};

// Table mode starts on; a refused OK turns it off, shows one OK-only error box and keeps the
// editor open.
TEST_P(TableEditorRefusalTest, ShowsTheMessageAndStaysOpenWithTableModeCleared) {
    settings_.language = GetParam().language;
    tableMode_ = true;
    TableEditor& editor = Open(GetParam().table);
    ExpectMessage();
    editor.Accept();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(Messages()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(Messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(Messages()[0].buttons, MessageButtons::Ok);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_FALSE(editor.TableAccepted());
    EXPECT_FALSE(editor.TableMode());
}

// x and y both run 0.005, 0.010, ..., 0.5 over all 100 rows, leaving no room for the two end
// points.
VleTable HundredRows(double first, double step) {
    VleTable table;
    for (int row = 0; row < kVleTableRows; ++row) {
        table.x[row] = first + step * row;
        table.y[row] = first + step * row;
    }
    return table;
}

// An x without a y is out of range; a first row with x = 0 but y 0.1 is invalid; two equal x are
// not consecutive; 100 rows without end points exceed the capacity.
const RefusalRow kRefusalRows[] = {
    {"XWithoutY", Language::English, TableOf({{0.4, -1}, {0.5, 0.6}}),
     "ERROR: Data out of range [0, 1]"},
    {"PureComponent", Language::English, TableOf({{0, 0.1}, {0.4, 0.6}}), "ERROR: Invalid data"},
    {"EqualX", Language::Spanish, TableOf({{0.2, 0.3}, {0.2, 0.4}}),
     "ERROR: Los valores no son consecutivos"},
    {"CapacityWithoutEndPoints", Language::English, HundredRows(0.005, 0.005),
     "ERROR: The table holds at most 100 rows, the end points (0, 0) and (1, 1) included"},
};
INSTANTIATE_TEST_SUITE_P(Rules, TableEditorRefusalTest, ::testing::ValuesIn(kRefusalRows),
                         [](const auto& info) { return info.param.name; });

TEST_F(TableEditorTest, RefusedOkShowsTheWorkingCopyAsTheNextOkWillCheckIt) {
    // Row 2 is empty: rows 3 and 4 are dropped by OK before the checks refuse the table.
    TableEditor& editor = Open(TableOf({{0.2, 0.3}, {0.4, -1}, {-1, -1}, {0.6, 0.7}, {0.8, 0.9}}));
    ExpectMessage();
    editor.Accept();
    // Row 3 was dropped: x emptied, y kept, as OK leaves the working copy for the next check.
    EXPECT_EQ(editor.WorkingX(3), -1.0);
    EXPECT_EQ(editor.WorkingY(3), 0.7);
    EXPECT_EQ(editor.XCell(3)->text(), QString());
    // Rows before the empty one stay, including the half row that caused the refusal.
    EXPECT_EQ(editor.XCell(1)->text(), QStringLiteral("0.4"));
}

TEST_F(TableEditorTest, RefusedOkSelectsTheFocusedCellSoTypingReplacesIt) {
    // x = 1.5 in row 1 is outside [0, 1], so OK refuses.
    TableEditor& editor = Open(TableOf({{0.4, 0.6}, {1.5, 0.7}}));
    Activate();
    QLineEdit* cell = editor.XCell(1);
    cell->setFocus(Qt::MouseFocusReason);
    // End leaves the caret at the end with nothing selected, so the selection seen later comes
    // from the refusal.
    Press(cell, Qt::Key_End);
    ASSERT_FALSE(cell->hasSelectedText());
    ExpectMessage();
    Click(editor.Button(EditorButton::Ok).Caption());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(cell->hasFocus());
    // After the message the focused cell has its whole text selected.
    EXPECT_EQ(cell->selectedText(), QStringLiteral("1.5"));
    // Key 0 with text: the line edit inserts only the text, and the first character replaces the
    // selection.
    for (const char* key : {"0", ".", "2", "5"}) Press(cell, 0, QString::fromLatin1(key));
    EXPECT_EQ(cell->text(), QStringLiteral("0.25"));
}

TEST_F(TableEditorTest, EmptyFirstRowClosesWithoutATable) {
    tableMode_ = true;
    // An empty first x makes OK close the editor with no table, no message, and table mode off.
    TableEditor& editor = Open(TableOf({{-1, 0.5}, {0.3, 0.4}}));
    editor.Accept();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_FALSE(editor.TableAccepted());
    EXPECT_FALSE(editor.TableMode());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TableEditorTest, CancelKeepsTableModeUnlessAnOkWasRefused) {
    tableMode_ = true;
    TableEditor& cancelled = Open();
    cancelled.Cancel();
    EXPECT_FALSE(cancelled.isVisible());
    EXPECT_FALSE(cancelled.TableAccepted());
    // Cancel after no OK leaves table mode as it was handed in.
    EXPECT_TRUE(cancelled.TableMode());

    // y = 1.5 is out of range, so the OK below is refused before the window is closed.
    TableEditor& refusedThenClosed = Open(TableOf({{0.5, 1.5}}));
    ExpectMessage();
    refusedThenClosed.Accept();
    refusedThenClosed.close();  // the close box
    EXPECT_FALSE(refusedThenClosed.isVisible());
    EXPECT_FALSE(refusedThenClosed.TableAccepted());
    // Closing after a refused OK leaves table mode off.
    EXPECT_FALSE(refusedThenClosed.TableMode());
}

TEST_F(TableEditorTest, EscapeDoesNotCloseTheEditor) {
    TableEditor& editor = Open();
    Activate();
    editor.XCell(0)->setFocus();
    // Escape would reject a plain dialog; the editor stays open.
    Press(editor.XCell(0), Qt::Key_Escape);
    EXPECT_TRUE(editor.isVisible());
}

// ---- Files -------------------------------------------------------------------

TEST_F(TableEditorTest, SavingTheStartupTableWritesTheReferenceFileAndOpeningRestoresIt) {
    ASSERT_TRUE(files_.isValid());
    const QString path = files_.filePath(QStringLiteral("startup.vle"));
    TableEditor& editor = Open();
    interaction_.fake.saveFileAnswers.push_back(path);
    // Save as is reached by a click on its caption, as the user would.
    Click(editor.Button(EditorButton::SaveAs).Caption());  // Save as...
    ASSERT_EQ(interaction_.fileDialogs.size(), 1u);
    EXPECT_EQ(interaction_.fileDialogs[0].title, QStringLiteral("Save as"));
    // With no table folder known, the dialog starts in the program folder.
    EXPECT_EQ(interaction_.fileDialogs[0].startPath, programFolder_.path());
    EXPECT_EQ(interaction_.fileDialogs[0].filter,
              QStringLiteral("Data table file (*.vle);;All files (*.*)"));
    // After saving, the editor knows the folder of the file, as an absolute path.
    EXPECT_EQ(editor.TableFolder(), QDir(files_.path()).absolutePath());
    // The main window keeps the folder the editor hands back.
    settings_.tableFolder = editor.TableFolder();
    // The saved start-up table must equal the reference file byte for byte.
    EXPECT_EQ(ReadAll(path), ReadAll(QStringLiteral(ZELKOR_TEST_DATA_DIR "/startup_table.vle")));

    // Empty table and names, so everything checked below comes from the file.
    TableEditor& reopened = Open(VleTable(), QString(), QString());
    interaction_.fake.openFileAnswers.push_back(path);
    // Opening a file scrolls back to the top.
    reopened.ScrollBar()->setValue(7);
    reopened.OpenTableFile();
    ASSERT_EQ(interaction_.fileDialogs.size(), 2u);
    EXPECT_EQ(interaction_.fileDialogs[1].title, QStringLiteral("Open"));
    EXPECT_EQ(interaction_.fileDialogs[1].startPath, settings_.tableFolder);
    EXPECT_EQ(reopened.MoreVolatileName(), QStringLiteral("Benceno"));
    EXPECT_EQ(reopened.LessVolatileName(), QStringLiteral("Tolueno"));
    EXPECT_EQ(reopened.ScrollBar()->value(), 0);
    EXPECT_EQ(reopened.YCell(1)->text(), QStringLiteral("0.0952381"));
    const VleTable startup = VleTable::StartupTable();
    for (int row = 0; row < kVleTableRows; ++row) {
        // The file keeps 15 significant digits.
        EXPECT_NEAR(reopened.WorkingX(row), startup.x[row], 1e-15) << row;
        EXPECT_NEAR(reopened.WorkingY(row), startup.y[row], 1e-15) << row;
    }
    EXPECT_TRUE(Messages().empty());

    // While the editor stays open its dialogs propose the file chosen last.
    interaction_.fake.saveFileAnswers.push_back(QString());  // cancelled: nothing happens
    reopened.SaveTableFile();
    // The third dialog starts at the file itself, not at its folder.
    EXPECT_EQ(interaction_.fileDialogs[2].startPath, path);
}

TEST_F(TableEditorTest, OpeningAFileWithoutATableBlockKeepsTheRowsButTakesTheNames) {
    ASSERT_TRUE(files_.isValid());
    const QString path = files_.filePath(QStringLiteral("broken.vle"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Names, then a block that the reader refuses.
        file.write("<A=Etanol>\r\n<B=Agua>\r\n[[\r\n0\t0\r\n");
    }
    TableEditor& editor = Open();
    interaction_.fake.openFileAnswers.push_back(path);
    ExpectMessage();
    editor.OpenTableFile();
    ASSERT_EQ(Messages().size(), 1u);
    // The message names the rejected file after a line break.
    EXPECT_EQ(Messages()[0].text, QStringLiteral("ERROR: Invalid format:\n") + path);
    EXPECT_EQ(Messages()[0].title, QStringLiteral("Error"));
    // Names read before the failure are kept in the editor.
    EXPECT_EQ(editor.MoreVolatileName(), QStringLiteral("Etanol"));
    EXPECT_EQ(editor.LessVolatileName(), QStringLiteral("Agua"));
    // The rows stay those of the start-up table: x at row index 20 is still 1.
    EXPECT_EQ(editor.WorkingX(20), 1.0);
    // The table folder follows the chosen file even though opening failed.
    EXPECT_EQ(editor.TableFolder(), QDir(files_.path()).absolutePath());
}

TEST_F(TableEditorTest, SaveReplacesAFileInPlaceKeepingItsPermissionsAndTheUsersOtherFiles) {
    ASSERT_TRUE(files_.isValid());
    const QString path = files_.filePath(QStringLiteral("table.vle"));
    // A file of the user's whose name an older save used for its side file.
    const QString neighbour = path + QStringLiteral(".zelkor-new");
    for (const QString& name : {path, neighbour}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own bytes");
    }
    // Owner-only permissions, so a save that made a new file with default permissions would show.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    const QFile::Permissions privateFile = QFile::permissions(path);

    TableEditor& editor = Open();
    interaction_.fake.saveFileAnswers.push_back(path);
    editor.SaveTableFile();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ReadAll(path), ReadAll(QStringLiteral(ZELKOR_TEST_DATA_DIR "/startup_table.vle")));
    // The saved file keeps its owner-only permissions, unreadable by others.
    EXPECT_EQ(QFile::permissions(path), privateFile);
    EXPECT_FALSE(privateFile & QFile::ReadOther);
    // The user's own file with the side-file name is left untouched.
    EXPECT_EQ(ReadAll(neighbour), QStringLiteral("the user's own bytes"));
    // Exactly the two files remain: no temporary file is left behind.
    EXPECT_EQ(QDir(files_.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("table.vle"), QStringLiteral("table.vle.zelkor-new")}));
}

TEST_F(TableEditorTest, FailedSaveShowsTheSaveMessageAndLeavesWhatWasThere) {
    ASSERT_TRUE(files_.isValid());
    // A folder under the chosen name cannot be replaced by the table file;
    // a missing folder cannot take it at all.
    const QString folderInTheWay = files_.filePath(QStringLiteral("taken.vle"));
    ASSERT_TRUE(QDir(files_.path()).mkpath(QStringLiteral("taken.vle/inside")));
    const QString inMissingFolder = files_.filePath(QStringLiteral("missing/table.vle"));
    settings_.language = Language::Spanish;
    TableEditor& editor = Open();
    // Both paths fail to save; the Spanish message names the path and is followed by error
    // details.
    for (const QString& path : {folderInTheWay, inMissingFolder}) {
        SCOPED_TRACE(path.toStdString());
        interaction_.fake.saveFileAnswers.push_back(path);
        ExpectMessage();
        editor.SaveTableFile();
        ASSERT_FALSE(Messages().empty());
        EXPECT_TRUE(Messages().back().text.startsWith(
            QStringLiteral("ERROR: No se pudo guardar la tabla:\n") + path +
            QStringLiteral("\nError : ")))
            << Messages().back().text.toStdString();
        EXPECT_EQ(Messages().back().title, QStringLiteral("Error"));
    }
    // The folder in the way, with its content, survives the failed save.
    EXPECT_TRUE(QFileInfo(folderInTheWay + QStringLiteral("/inside")).isDir());
    // Hidden files are listed too, so a leftover temporary file would show.
    EXPECT_EQ(QDir(files_.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

class TableEditorSaveOnAFullDisk : public TableEditorTest,
                                   public ::testing::WithParamInterface<testing::FullDisk::Kind> {};

// The old table file survives byte for byte, the message says why, and the
// editor keeps its working copy.
TEST_P(TableEditorSaveOnAFullDisk, KeepsTheOldFileAndTheWorkingCopyAndSaysWhy) {
    testing::FullDisk disk(GetParam());
    // Skips when the kind of full disk cannot be set up on this system.
    if (const char* why = disk.Unavailable()) GTEST_SKIP() << why;
    const QString path = disk.FilePath(QStringLiteral("old.vle"));
    TableEditor& editor = Open();
    interaction_.fake.saveFileAnswers.push_back(path);
    // The first save succeeds and makes the old file the second save must keep.
    editor.SaveTableFile();
    const QString oldText = ReadAll(path);
    ASSERT_TRUE(oldText.startsWith(QStringLiteral("<A=Benceno>")));
    // Clearing makes the second save's content differ from the old file.
    editor.ClearTable();
    ASSERT_TRUE(disk.MakeFull());

    interaction_.fake.saveFileAnswers.push_back(path);
    ExpectMessage();
    editor.SaveTableFile();

    ASSERT_EQ(Messages().size(), 1u);
    // The message carries the system error number and its description after "Error : ".
    EXPECT_EQ(Messages()[0].text, QStringLiteral("ERROR: Unable to save the file:\n") + path +
                                      QStringLiteral("\nError : ") +
                                      QString::number(disk.Number()) + QStringLiteral(" - ") +
                                      disk.Description());
    EXPECT_EQ(Messages()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(ReadAll(path), oldText);
    EXPECT_TRUE(editor.isVisible());
    // The working copy stays cleared; a failed save does not restore anything.
    EXPECT_EQ(editor.WorkingX(0), -1.0);
    // Only the disk helper's own files and the old table file remain.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
              disk.OwnFiles() + QStringList{QStringLiteral("old.vle")});
}

INSTANTIATE_TEST_SUITE_P(Faults, TableEditorSaveOnAFullDisk,
                         ::testing::Values(testing::FullDisk::FullTmpfs,
                                           testing::FullDisk::SizeLimit),
                         [](const auto& info) {
                             // Readable names for the two fault kinds in test output.
                             return info.param == testing::FullDisk::FullTmpfs ? "FullTmpfs"
                                                                               : "FileSizeLimit";
                         });

TEST_F(TableEditorTest, OpeningADeviceIsRefusedWithoutReadingIt) {
    TableEditor& editor = Open();
    // /dev/zero never ends, so reading it would not finish; it must be refused as a device.
    interaction_.fake.openFileAnswers.push_back(QStringLiteral("/dev/zero"));
    ExpectMessage();
    editor.OpenTableFile();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, QStringLiteral("ERROR: Invalid format:\n/dev/zero"));
    EXPECT_EQ(editor.MoreVolatileName(), QStringLiteral("Benceno"));
    // Names and rows stay as they were.
    EXPECT_EQ(editor.WorkingX(20), 1.0);
}

// ---- Clipboard ---------------------------------------------------------------

TEST_F(TableEditorTest, CopyLeavesOutHalfRowsAndPasteFillsTheGrid) {
    // The row (0.5, -1) has no y and is left out of the copied text.
    VleTable table = TableOf({{0, 0},
                              {0.1, 0.2},
                              {0.2, 0.35},
                              {0.3, 0.45},
                              {0.4, 0.55},
                              {0.5, -1},
                              {0.6, 0.7},
                              {0.8, 0.9}});
    TableEditor& editor = Open(table);
    editor.CopyTable();
    // One line per full row: x, a tab, y, then CR LF.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("0\t0\r\n0.1\t0.2\r\n0.2\t0.35\r\n0.3\t0.45\r\n0.4\t0.55\r\n"
                             "0.6\t0.7\r\n0.8\t0.9\r\n"));

    editor.ClearTable();
    editor.ScrollBar()->setValue(30);
    // Pasting scrolls to the top and fills the rows in order from row 0, without gaps.
    editor.PasteTable();
    EXPECT_EQ(editor.ScrollBar()->value(), 0);
    // The half row is gone, so (0.6, 0.7) lands in row index 5.
    EXPECT_EQ(editor.XCell(5)->text(), QStringLiteral("0.6"));
    EXPECT_EQ(editor.YCell(6)->text(), QStringLiteral("0.9"));
    EXPECT_EQ(editor.XCell(7)->text(), QString());
    EXPECT_EQ(editor.WorkingY(6), 0.9);
    // Rows after the pasted ones are empty.
    EXPECT_EQ(editor.WorkingX(7), -1.0);
}

TEST_F(TableEditorTest, PasteReadsLinesEndedByLineFeedsAlone) {
    // What a spreadsheet puts on the desktop's clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("0,1\t0,2\n0.3 0.5\n0.5\n0.7\t0.8\n"));
    TableEditor& editor = Open();
    editor.PasteTable();
    EXPECT_EQ(editor.WorkingX(0), 0.1);
    EXPECT_EQ(editor.WorkingY(1), 0.5);
    EXPECT_EQ(editor.WorkingX(2), 0.7);  // "0.5" alone holds no blank and fills no row
    // Paste replaces the whole table: the start-up table's row 3 is emptied.
    EXPECT_EQ(editor.WorkingX(3), -1.0);
    EXPECT_EQ(editor.YCell(2)->text(), QStringLiteral("0.8"));
}

TEST_F(TableEditorTest, PasteWithoutRowsOrText) {
    TableEditor& editor = Open();
    editor.ScrollBar()->setValue(8);
    QGuiApplication::clipboard()->setText(QStringLiteral("nothing\r\nhere\r\n"));
    editor.PasteTable();
    // Text with no rows leaves the working copy as it was, x at row 20 still 1.
    EXPECT_EQ(editor.WorkingX(20), 1.0);        // unchanged
    EXPECT_EQ(editor.ScrollBar()->value(), 0);  // but back at the top

    editor.ScrollBar()->setValue(8);
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    auto* image = new QMimeData;
    image->setData(QStringLiteral("image/png"), QByteArray("\x89PNG"));
    QGuiApplication::clipboard()->setMimeData(image);
    editor.PasteTable();
    // Without text at all, paste does not even scroll.
    EXPECT_EQ(editor.ScrollBar()->value(), 8);  // no text: nothing happens
}

TEST_F(TableEditorTest, CopyOfATableWithoutFullRowsKeepsTheClipboardAndCutStillEmpties) {
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    TableEditor& editor = Open(TableOf({{0.5, -1}, {-1, 0.3}}));
    // With no full row the copy puts nothing on the clipboard, so "kept" survives, but the cut
    // still empties the table.
    editor.CutTable();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    EXPECT_EQ(editor.WorkingX(0), -1.0);
    EXPECT_EQ(editor.WorkingY(1), -1.0);
    EXPECT_EQ(editor.XCell(0)->text(), QString());
}

}  // namespace
}  // namespace zelkor
