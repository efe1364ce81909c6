// The print dialog driven directly, never through exec(): its opening state
// and layout, the captions of both languages, the copies box with its spin
// control, Print with valid and invalid counts, and every way of closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "gui/printing/PrintDialog.h"
#include "gui/widgets/PictureButton.h"
#include "gui/widgets/ShapeControl.h"
#include "support/FakeInteraction.h"
#include "support/PointerEvents.h"

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace zelkor {
namespace {

// Two installed printers with the second as the current one, so the opening selection (index 1,
// "Inkjet") can be told apart from index 0, which ChosenPrinterOutlivesCancel picks.
const PrinterList kPrinters{{QStringLiteral("Laser"), QStringLiteral("Inkjet")},
                            QStringLiteral("Inkjet")};

// A key as the user presses it.
struct Key {
    // The Qt key code of the event.
    int key;
    // The text the event carries, empty for keys that type nothing.
    QString text;
};

// Backspace and Escape carry their control characters as text, as a real press would; the arrows,
// Delete and Home carry none.
const Key kBackspace{Qt::Key_Backspace, QStringLiteral("\b")};
const Key kUp{Qt::Key_Up, QString()};
const Key kDown{Qt::Key_Down, QString()};
const Key kLeft{Qt::Key_Left, QString()};
const Key kDelete{Qt::Key_Delete, QString()};
const Key kHome{Qt::Key_Home, QString()};
const Key kEscape{Qt::Key_Escape, QStringLiteral("\x1b")};
// Every character goes out with the key code of A and its own text, so a case that depends on the
// character can only see it through the text.
Key Char(char character) { return {Qt::Key_A, QString(QLatin1Char(character))}; }
// Qt::Key_0 to Qt::Key_9 are consecutive codes, so '7' gives Qt::Key_0 + 7, which is Qt::Key_7.
Key Digit(char digit) { return {Qt::Key_0 + (digit - '0'), QString(QLatin1Char(digit))}; }

// Both events go straight to the widget through sendEvent, so they are handled before this
// returns, with no event loop and whether or not the widget has the focus.
void Press(QWidget* widget, const Key& key) {
    QKeyEvent press(QEvent::KeyPress, key.key, Qt::NoModifier, key.text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key.key, Qt::NoModifier, key.text);
    QApplication::sendEvent(widget, &release);
}

// Presses each digit in order up to the terminating NUL; the caret starts at the end of the box,
// so "2" typed on the opening " 1" gives " 12".
void Type(QWidget* widget, const char* digits) {
    for (const char* digit = digits; *digit != '\0'; ++digit) Press(widget, Digit(*digit));
}

// A left click on the caption of a picture button.
void Click(PictureButton& button) { testing::ClickAt(button.Caption(), QPointF(10, 10)); }

// The focus leaves the copies box by Tab.
void Leave(QLineEdit* box) {
    // Only the widget's focus-out handling runs; the real focus does not move to another widget.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

// Each test builds its dialog through Open, which hands it the fake interaction_ so that messages
// are recorded instead of shown.
class PrintDialogTest : public ::testing::Test {
  protected:
    // Destroys the dialog at the end of each test, before the fixture's members go, while the
    // interaction it was given still exists.
    void TearDown() override { dialog_.reset(); }

    // Shows the dialog without exec(), so a test drives it at once with no nested event loop; a
    // second call replaces the dialog held in dialog_.
    PrintDialog& Open(Language language = Language::English,
                      const PrinterList& printers = kPrinters) {
        dialog_ = std::make_unique<PrintDialog>(interaction_, language, printers);
        dialog_->show();
        return *dialog_;
    }

    // Opens the dialog with `copies` put on the spin control (0: as it opens).
    PrintDialog& OpenWithCopies(int copies) {
        PrintDialog& dialog = Open();
        // The spin control holds minus the copy count: 5 copies is the value -5, and the box then
        // reads "5" with no leading space.
        if (copies > 0) dialog.CopiesSpin()->setValue(-copies);
        return dialog;
    }

    // Records each message the dialog shows and answers it from messageAnswers.
    testing::FakeInteraction interaction_;
    std::unique_ptr<PrintDialog> dialog_;
};

// The box opens as " 1" with a leading space, the collated picture shown and the focus on the spin
// control.
TEST_F(PrintDialogTest, OpensWithItsDefaults) {
    PrintDialog& dialog = Open();
    EXPECT_EQ(dialog.size(), QSize(477, 286));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print"));
    EXPECT_EQ(dialog.CopiesBox()->text(), QStringLiteral(" 1"));
    EXPECT_EQ(dialog.SpinCopies(), 1);
    EXPECT_TRUE(dialog.CollateBox()->isChecked());
    EXPECT_TRUE(dialog.CollatedPicture()->isVisible());
    EXPECT_FALSE(dialog.UncollatedPicture()->isVisible());
    EXPECT_FALSE(dialog.BlackAndWhiteBox()->isChecked());
    EXPECT_EQ(dialog.PrinterBox()->count(), 2);
    EXPECT_EQ(dialog.PrinterBox()->currentText(), QStringLiteral("Inkjet"));
    EXPECT_EQ(dialog.Choice().printerName, QStringLiteral("Inkjet"));
    EXPECT_FALSE(dialog.Choice().accepted);
    EXPECT_EQ(dialog.focusWidget(), dialog.CopiesSpin());
    // Tab order: spin control, copies box, printer list, collate, black and white.
    EXPECT_EQ(dialog.CopiesSpin()->nextInFocusChain(), dialog.CopiesBox());
    EXPECT_EQ(dialog.CopiesBox()->nextInFocusChain(), dialog.PrinterBox());
}

TEST_F(PrintDialogTest, ControlsStandAtTheirDesignPlaces) {
    PrintDialog& dialog = Open();
    // Each row pairs a control with its expected geometry, in pixels within the dialog.
    const struct {
        const char* name;
        QWidget* control;
        QRect geometry;
    } rows[] = {
        {"Printer label", dialog.PrinterLabel(), QRect(22, 18, 133, 20)},
        {"Copies frame", dialog.CopiesFrame(), QRect(21, 82, 432, 108)},
        {"Copies label", dialog.CopiesLabel(), QRect(23, 103, 133, 20)},
        {"Copies box", dialog.CopiesBox(), QRect(158, 101, 48, 23)},
        {"Spin control", dialog.CopiesSpin(), QRect(208, 100, 19, 24)},
        {"Collate", dialog.CollateBox(), QRect(298, 98, 116, 22)},
        {"Collated picture", dialog.CollatedPicture(), QRect(298, 131, 93, 43)},
        {"Uncollated picture", dialog.UncollatedPicture(), QRect(291, 136, 111, 34)},
        {"Black and white", dialog.BlackAndWhiteBox(), QRect(54, 152, 167, 22)},
        {"Print face", dialog.PrintButton().Face(), QRect(160, 220, 141, 34)},
        {"Cancel face", dialog.CancelButton().Face(), QRect(312, 220, 141, 34)},
    };
    // The row's name goes into the failure message, so a wrong place names its control.
    for (const auto& row : rows) EXPECT_EQ(row.control->geometry(), row.geometry) << row.name;
    EXPECT_EQ(dialog.PrinterBox()->pos(), QPoint(22, 37));
    EXPECT_EQ(dialog.PrinterBox()->width(), 432);
    EXPECT_EQ(dialog.PrintButton().Caption()->pos(), QPoint(160, 226));
    EXPECT_EQ(dialog.CancelButton().Caption()->pos(), QPoint(312, 226));
}

// One row per language; the "&&" in the English check box text is Qt's escape for a single shown
// ampersand.
struct CaptionRow {
    const char* name;
    Language language;
    const char* title;
    const char* printer;
    const char* copies;
    const char* collate;
    const char* blackAndWhite;
    const char* print;
    const char* cancel;
};

// Lets the test runner name a row by its name instead of dumping its bytes.
void PrintTo(const CaptionRow& row, std::ostream* out) { *out << row.name; }

class Captions : public PrintDialogTest, public ::testing::WithParamInterface<CaptionRow> {};

TEST_P(Captions, FollowTheLanguage) {
    const CaptionRow& row = GetParam();
    PrintDialog& dialog = Open(row.language);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(row.title));
    EXPECT_EQ(dialog.PrinterLabel()->text(), QString::fromUtf8(row.printer));
    EXPECT_EQ(dialog.CopiesLabel()->text(), QString::fromUtf8(row.copies));
    EXPECT_EQ(dialog.CollateBox()->text(), QString::fromUtf8(row.collate));
    EXPECT_EQ(dialog.BlackAndWhiteBox()->text(), QString::fromUtf8(row.blackAndWhite));
    EXPECT_EQ(dialog.PrintButton().Caption()->text(), QString::fromUtf8(row.print));
    EXPECT_EQ(dialog.CancelButton().Caption()->text(), QString::fromUtf8(row.cancel));
}

INSTANTIATE_TEST_SUITE_P(PrintDialog, Captions,
                         ::testing::Values(CaptionRow{"English", Language::English, "Print",
                                                      "Printer:", "Number of copies:", "Collate",
                                                      "Black && white", "Print", "Cancel"},
                                           CaptionRow{
                                               "Spanish", Language::Spanish, "Imprimir",
                                               "Impresora:", "Número de copias:", "Intercalar",
                                               "Blanco y negro", "Imprimir", "Cancelar"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The copies box

struct CopiesRow {
    const char* name;
    int startCopies;  // put on the spin control first; 0 keeps the opening " 1"
    std::vector<Key> keys;
    bool leave;  // the focus leaves the box afterwards
    // The text the box should show at the end.
    const char* text;
    // The copy count the spin control should hold at the end.
    int spin;
};

void PrintTo(const CopiesRow& row, std::ostream* out) { *out << row.name; }

class CopiesBox : public PrintDialogTest, public ::testing::WithParamInterface<CopiesRow> {};

// The keys all go to the box; only rows with leave then take the focus away from it.
TEST_P(CopiesBox, MirrorsTheSpinControl) {
    const CopiesRow& row = GetParam();
    PrintDialog& dialog = OpenWithCopies(row.startCopies);
    for (const Key& key : row.keys) Press(dialog.CopiesBox(), key);
    if (row.leave) Leave(dialog.CopiesBox());
    EXPECT_EQ(dialog.CopiesBox()->text(), QString::fromLatin1(row.text));
    EXPECT_EQ(dialog.SpinCopies(), row.spin);
}

// Traces: "5" plus "000" gives "5000", which the box keeps while focused though the spin stays at
// 500, the last count in range, and leaving puts "500" back; " 1" loses the "1" and then the space
// to two Backspaces and shows "1"; a fifth digit on "1234" is dropped; "12" with the caret moved
// left before typing 5 gives "152"; two Lefts and Delete on "12" leave "2".
INSTANTIATE_TEST_SUITE_P(
    PrintDialog, CopiesBox,
    ::testing::Values(
        CopiesRow{"DeletingEverythingGivesOne", 0, {kBackspace, kBackspace}, false, "1", 1},
        CopiesRow{"UpAtOneGivesTwo", 0, {kUp}, false, "2", 2},
        CopiesRow{"DownAtOneStaysOne", 0, {kDown}, false, "1", 1},
        CopiesRow{"UpAtMostStays1999", 1999, {kUp}, false, "1999", 1999},
        CopiesRow{"DownFrom1999", 1999, {kDown}, false, "1998", 1998},
        CopiesRow{"TypedAboveRangeStaysWhileFocused",
                  5,
                  {Digit('0'), Digit('0'), Digit('0')},
                  false,
                  "5000",
                  500},
        CopiesRow{"LeavingFallsBackToLastInRange",
                  5,
                  {Digit('0'), Digit('0'), Digit('0')},
                  true,
                  "500",
                  500},
        CopiesRow{"LeavingDropsALeadingZero", 5, {kLeft, Digit('0')}, true, "5", 5},
        CopiesRow{"OnlyDigitsReachTheBox",
                  0,
                  {Char('a'), Char('-'), Char('.'), Char(' ')},
                  false,
                  " 1",
                  1},
        CopiesRow{"FourCharactersAtMost", 1234, {Digit('5')}, false, "1234", 1234},
        CopiesRow{"LeftMovesTheCaret", 12, {kLeft, Digit('5')}, false, "152", 152},
        CopiesRow{"HomeDoesNothing", 12, {kHome, Digit('3')}, false, "123", 123},
        CopiesRow{"DeleteAtTheCaret", 12, {kLeft, kLeft, kDelete}, false, "2", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintDialogTest, SpinControlRunsFrom1999AtTheTopTo1AtTheBottom) {
    PrintDialog& dialog = Open();
    // The value is minus the copy count, so stepping it down raises the copies.
    QScrollBar* spin = dialog.CopiesSpin();
    spin->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the up arrow
    EXPECT_EQ(dialog.CopiesBox()->text(), QStringLiteral("2"));
    // The up arrow key on the vertical bar steps the value down as well, from -2 to -3.
    Press(spin, kUp);
    EXPECT_EQ(dialog.CopiesBox()->text(), QStringLiteral("3"));
    spin->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // the down arrow
    // From 2 copies the added step gives 1, and the first Down key would take it past -1; both
    // Downs end at 1.
    Press(spin, kDown);
    Press(spin, kDown);
    EXPECT_EQ(dialog.CopiesBox()->text(), QStringLiteral("1"));
    // The minimum value, -1999, is the highest count.
    spin->triggerAction(QAbstractSlider::SliderToMinimum);  // the top
    EXPECT_EQ(dialog.CopiesBox()->text(), QStringLiteral("1999"));
}

// ---------------------------------------------------------------------------
// Print and the ways of closing

struct InvalidRow {
    const char* name;
    Language language;
    int startCopies;
    std::vector<Key> keys;
    const char* message;
};

void PrintTo(const InvalidRow& row, std::ostream* out) { *out << row.name; }

class InvalidCopies : public PrintDialogTest, public ::testing::WithParamInterface<InvalidRow> {};

TEST_P(InvalidCopies, ShowTheMessageOnceAndKeepTheDialogOpen) {
    const InvalidRow& row = GetParam();
    PrintDialog& dialog = Open(row.language);
    // The start count goes on as a negative value, as in OpenWithCopies.
    dialog.CopiesSpin()->setValue(-row.startCopies);
    for (const Key& key : row.keys) Press(dialog.CopiesBox(), key);
    // The answer is queued before the click, so the fake interaction has an answer ready when
    // Print shows its message.
    interaction_.messageAnswers.push_back(MessageAnswer::Ok);
    Click(dialog.PrintButton());
    // Exactly one message: an invalid count must not raise it twice or close the dialog.
    ASSERT_EQ(interaction_.messages.size(), 1u);
    EXPECT_EQ(interaction_.messages[0].text, QString::fromUtf8(row.message));
    EXPECT_EQ(interaction_.messages[0].title, QStringLiteral("Error"));
    EXPECT_EQ(interaction_.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.Choice().accepted);
    // The close box then leaves it unaccepted, without a second message.
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.Choice().accepted);
    EXPECT_EQ(interaction_.messages.size(), 1u);
}

// ZeroEnglish turns "1" into "01" with Left and 0, then Delete removes the "1" after the caret,
// leaving "0"; AboveRangeSpanish types "5000".
INSTANTIATE_TEST_SUITE_P(
    PrintDialog, InvalidCopies,
    ::testing::Values(InvalidRow{"ZeroEnglish",
                                 Language::English,
                                 1,
                                 {kLeft, Digit('0'), kDelete},
                                 "The number of copies isn't valid. Max. 1999 copies."},
                      InvalidRow{"AboveRangeSpanish",
                                 Language::Spanish,
                                 5,
                                 {Digit('0'), Digit('0'), Digit('0')},
                                 "El número de copias no es válido. Máximo 1999 copias."}),
    [](const auto& info) { return std::string(info.param.name); });

// Print reads the box and both check boxes, accepts the dialog and hides it, and the current
// printer from kPrinters goes into the choice unchanged.
TEST_F(PrintDialogTest, PrintTakesTheOptionsAndCloses) {
    PrintDialog& dialog = Open();
    Type(dialog.CopiesBox(), "2");  // " 12"
    dialog.CollateBox()->setChecked(false);
    dialog.BlackAndWhiteBox()->setChecked(true);
    Click(dialog.PrintButton());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const PrintChoice& choice = dialog.Choice();
    EXPECT_TRUE(choice.accepted);
    EXPECT_EQ(choice.copies, 12);
    EXPECT_FALSE(choice.collate);
    EXPECT_TRUE(choice.blackAndWhite);
    EXPECT_EQ(choice.printerName, QStringLiteral("Inkjet"));
}

struct CloseRow {
    const char* name;
    // Closes the dialog some way other than Print.
    std::function<void(PrintDialog&)> close;
};

void PrintTo(const CloseRow& row, std::ostream* out) { *out << row.name; }

class ClosingWithoutPrint : public PrintDialogTest,
                            public ::testing::WithParamInterface<CloseRow> {};

TEST_P(ClosingWithoutPrint, LeavesThePrintUnaccepted) {
    PrintDialog& dialog = Open();
    GetParam().close(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.Choice().accepted);
}

// The Cancel button, Escape sent to the copies box or to a check box, and the close box must each
// give a rejected, unaccepted result.
INSTANTIATE_TEST_SUITE_P(
    PrintDialog, ClosingWithoutPrint,
    ::testing::Values(
        CloseRow{"CancelButton", [](PrintDialog& dialog) { Click(dialog.CancelButton()); }},
        CloseRow{"EscapeInTheCopiesBox",
                 [](PrintDialog& dialog) { Press(dialog.CopiesBox(), kEscape); }},
        CloseRow{"EscapeOnACheckBox",
                 [](PrintDialog& dialog) { Press(dialog.BlackAndWhiteBox(), kEscape); }},
        CloseRow{"CloseBox", [](PrintDialog& dialog) { dialog.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Each click toggles the collate box and swaps which of the two pictures is shown.
TEST_F(PrintDialogTest, CollateShowsItsPicture) {
    PrintDialog& dialog = Open();
    dialog.CollateBox()->click();
    EXPECT_FALSE(dialog.CollatedPicture()->isVisible());
    EXPECT_TRUE(dialog.UncollatedPicture()->isVisible());
    dialog.CollateBox()->click();
    EXPECT_TRUE(dialog.CollatedPicture()->isVisible());
    EXPECT_FALSE(dialog.UncollatedPicture()->isVisible());
}

// Selecting index 0 makes "Laser" the printer in the choice, and Cancel keeps it there even though
// the print is not accepted.
TEST_F(PrintDialogTest, ChosenPrinterOutlivesCancel) {
    PrintDialog& dialog = Open();
    dialog.PrinterBox()->setCurrentIndex(0);
    dialog.Cancel();
    EXPECT_EQ(dialog.Choice().printerName, QStringLiteral("Laser"));
}

// The current printer is not among the installed names, so the list selects nothing (-1), yet the
// choice keeps "Plotter" as its printer.
TEST_F(PrintDialogTest, UnlistedCurrentPrinterSelectsNoEntry) {
    PrintDialog& dialog =
        Open(Language::English,
             {{QStringLiteral("Laser"), QStringLiteral("Inkjet")}, QStringLiteral("Plotter")});
    EXPECT_EQ(dialog.PrinterBox()->currentIndex(), -1);
    EXPECT_EQ(dialog.Choice().printerName, QStringLiteral("Plotter"));
}

}  // namespace
}  // namespace zelkor
