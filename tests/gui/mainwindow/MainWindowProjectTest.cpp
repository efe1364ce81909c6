// The main window's project file: File > Open, Save and Save as, the save
// question before an open and on closing, the document's name and
// unsaved-changes flag, and what a refused or unreadable file leaves alone.
// The dialogs are answered by the fake interaction, which also records what
// each file dialog was asked with.
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <ostream>
#include <string>
#include <vector>

#include "core/TableAcceptance.h"
#include "core/VleModel.h"
#include "gui/mainwindow/CalculationRunner.h"
#include "gui/mainwindow/ProjectDocument.h"
#include "gui/widgets/TextBox.h"
#include "support/FullDisk.h"
#include "support/MainWindowFixture.h"
#include "support/RecordingInteraction.h"
#include "support/TableRows.h"

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace zelkor::testing {
namespace {

// A block of rows as the file writes them, without the 100-row padding.
std::string Block(const std::string& rows) { return "[[\r\n" + rows + "]]\r\n"; }

// The start-up inputs as a hand-written file, with `block` appended.
std::string HandWrittenProject(const std::string& block, const std::string& vleLine,
                               const std::string& decimal = ".") {
    // Swaps each '.' in a number for the first character of `decimal`; with "," the text "2.5"
    // becomes "2,5", and a number without a point such as R's "3" passes through unchanged.
    const auto number = [&](std::string text) {
        for (char& c : text) {
            if (c == '.') c = decimal[0];
        }
        return text;
    };
    // The tags come one per line with CRLF endings in the order A, B, ALPHA, Q, ZF, XB, XD, R, E.
    // Then comes the VLE line, which has no terminator of its own and so gets the "\r\n" added
    // here. The block goes last, and only the header numbers pass through `number`.
    return "<A=Benzene>\r\n<B=Toluene>\r\n<ALPHA=" + number("2.5") + ">\r\n<Q=" + number("0.5") +
           ">\r\n<ZF=" + number("0.46") + ">\r\n<XB=" + number("0.17") +
           ">\r\n<XD=" + number("0.85") + ">\r\n<R=3>\r\n<E=" + number("0.8") + ">\r\n" + vleLine +
           "\r\n" + block;
}

// Runs the rows through the program's own table acceptance in English. A refusal is a non-fatal
// failure, so the test goes on with whatever table came back.
VleTable AcceptedTable(std::initializer_list<std::pair<double, double>> rows) {
    TableAcceptance accepted = AcceptTable(testing::TableOf(rows), Language::English);
    EXPECT_EQ(accepted.outcome, AcceptanceOutcome::Accepted);
    return accepted.table;
}

// Every file a test writes or chooses lives in `files_`, so the tests never touch a shared folder.
class MainWindowProject : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // A fatal failure here stops the test before any file path is built from an invalid
        // temporary folder.
        ASSERT_TRUE(files_.isValid());
    }

    void TearDown() override {
        // The busy pointer is back before every message and after every file.
        EXPECT_EQ(recording_->messagesUnderTheBusyPointer, 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        MainWindowFixture::TearDown();
    }

    QString FilePath(const QString& name) const { return files_.filePath(name); }

    // WriteOnly truncates any earlier file of the same name. The QFile closes when it goes out of
    // scope, so the bytes are on disk before the path is returned.
    QString Write(const QString& name, const std::string& bytes) {
        const QString path = FilePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }

    static QByteArray Contents(const QString& path) {
        QFile file(path);
        // A marker instead of an empty array, so a file that cannot be read never compares equal
        // to an empty or freshly written file.
        if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
        return file.readAll();
    }

    // File > Open with `path` chosen in the dialog.
    void OpenFromMenu(const QString& path) {
        // The answer is queued before the action fires, because the dialog is asked inside
        // `trigger()`.
        interaction_->openFileAnswers.push_back(path);
        Window().Menu().openProject->trigger();
    }
    // File > Save as with `path` chosen in the dialog.
    void SaveAsFromMenu(const QString& path) {
        interaction_->saveFileAnswers.push_back(path);
        // Queued the same way; when a save question comes first, its own save dialog answer must
        // be queued ahead of this one.
        Window().Menu().saveProjectAs->trigger();
    }

    // The next message box is expected and answered with `answer`.
    void Expect(MessageAnswer answer = MessageAnswer::Ok) {
        // Each message box shown takes one queued answer, so a test queues one answer per box it
        // expects, in the order they appear.
        interaction_->messageAnswers.push_back(answer);
    }
    const std::vector<ShownMessage>& Messages() const { return interaction_->messages; }

    QString BoxText(InputBox box) { return Window().Box(box)->text(); }

    // Makes the document modified as typing would.
    void Edit() {
        // Reflux "2.5" is the value later tests search for as "<R=2.5>" in saved files. A fatal
        // failure in this helper returns only from the helper, not from the calling test.
        Window().Box(InputBox::Reflux)->setText(QStringLiteral("2.5"));
        ASSERT_TRUE(Window().Document().IsModified());
    }

    static void ExpectSameTable(const VleTable& actual, const VleTable& expected) {
        EXPECT_EQ(actual.lastRow, expected.lastRow);
        // All kVleTableRows rows are compared, so the padding after `lastRow` must match as well.
        for (int row = 0; row < kVleTableRows; ++row) {
            // The file keeps 15 significant digits.
            EXPECT_NEAR(actual.x[row], expected.x[row], 1e-15) << row;
            EXPECT_NEAR(actual.y[row], expected.y[row], 1e-15) << row;
        }
    }

    // Removed with everything in it when the fixture is destroyed.
    QTemporaryDir files_;
};

TEST_F(MainWindowProject, SaveThenOpenRestoresTheProjectAndLeavesItNamedAndClean) {
    MainWindow& window = StartProgram();
    // The names and feed carry surrounding blanks; after the reopen they read back trimmed.
    window.Box(InputBox::MoreVolatileName)->setText(QStringLiteral("  Benzene "));
    window.Box(InputBox::LessVolatileName)->setText(QStringLiteral("Toluene"));
    window.Box(InputBox::Feed)->setText(QStringLiteral(" 0.45  "));
    window.Box(InputBox::Efficiency)->setText(QStringLiteral("0.8"));
    const VleTable table = AcceptedTable({{0.1, 0.25}, {0.3, 0.55}, {0.6, 0.8}, {0.9, 0.96}});
    // The table is placed in the state directly, so the lookup tables have to be built by hand
    // before the table option can put table mode in force.
    State().vleTable = table;
    BuildLookupTables(State().vleTable, window.Lookup());
    window.Panel()->TableOption()->setChecked(true);
    ASSERT_TRUE(State().tableMode);
    ASSERT_EQ(window.Calculation().LastOutcome().message, "");
    // Kept to show that the reopened project calculates the same number of stages.
    const double stages = window.Calculation().LastOutcome().totalStages;

    const QString path = FilePath(QStringLiteral("column.mct"));
    SaveAsFromMenu(path);
    ASSERT_EQ(recording_->fileDialogs.size(), 1u);
    // With no project folder yet, the dialog starts in the program folder.
    EXPECT_EQ(recording_->fileDialogs[0].title, QStringLiteral("Save as"));
    EXPECT_EQ(recording_->fileDialogs[0].startPath, ProgramFolder());
    EXPECT_EQ(recording_->fileDialogs[0].filter,
              QStringLiteral("McCabe-Thiele file (*.mct);;All files (*.*)"));
    EXPECT_EQ(window.Document().Path(), path);
    EXPECT_FALSE(window.Document().IsModified());
    EXPECT_TRUE(State().projectFolder.isEmpty());  // only Open changes the folder

    // Another document in the window: other texts, table and option.
    window.Box(InputBox::MoreVolatileName)->setText(QStringLiteral("Water"));
    // Clearing and switching to the volatility option makes every restored value below a real
    // change.
    window.Clear();
    window.Panel()->VolatilityOption()->setChecked(true);
    State().vleTable = VleTable::StartupTable();

    OpenFromMenu(path);
    ASSERT_EQ(recording_->fileDialogs.size(), 2u);
    EXPECT_EQ(recording_->fileDialogs[1].title, QStringLiteral("Open"));
    // The dialog proposes the file chosen last.
    EXPECT_EQ(recording_->fileDialogs[1].startPath, ProgramFolder() + "/column.mct");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(BoxText(InputBox::MoreVolatileName), "Benzene");
    EXPECT_EQ(BoxText(InputBox::LessVolatileName), "Toluene");
    // "2" is the start-up value, which was never edited before the save.
    EXPECT_EQ(BoxText(InputBox::Alpha), "2");
    EXPECT_EQ(BoxText(InputBox::Q), "0.5");
    EXPECT_EQ(BoxText(InputBox::Feed), "0.45");
    EXPECT_EQ(BoxText(InputBox::Distillate), "0.85");
    EXPECT_EQ(BoxText(InputBox::Bottoms), "0.17");
    EXPECT_EQ(BoxText(InputBox::Reflux), "3");
    EXPECT_EQ(BoxText(InputBox::Efficiency), "0.8");
    EXPECT_TRUE(window.Panel()->TableOption()->isChecked());
    EXPECT_TRUE(State().tableMode);
    ExpectSameTable(State().vleTable, table);
    EXPECT_EQ(window.Calculation().LastOutcome().message, "");
    EXPECT_EQ(window.Calculation().LastOutcome().totalStages, stages);
    EXPECT_FALSE(BoxText(InputBox::Rmin).isEmpty());  // recalculated after the Clear
    EXPECT_EQ(window.Document().Path(), path);
    EXPECT_FALSE(window.Document().IsModified());
    // The open moved the project folder to the opened file's folder.
    EXPECT_EQ(State().projectFolder, files_.path());
}

// Only the two names are set, so every other byte of the reference file comes from the start-up
// inputs.
TEST_F(MainWindowProject, SavingTheStartupProblemWritesTheReferenceFile) {
    MainWindow& window = StartProgram();
    window.Box(InputBox::MoreVolatileName)->setText(QStringLiteral("Benzene"));
    window.Box(InputBox::LessVolatileName)->setText(QStringLiteral("Toluene"));
    const QString path = FilePath(QStringLiteral("startup.mct"));
    SaveAsFromMenu(path);
    EXPECT_EQ(Contents(path),
              Contents(QStringLiteral(ZELKOR_TEST_DATA_DIR "/startup_english.mct")));
}

TEST_F(MainWindowProject, ACommaFileOpensUnderThePointAndCalculatesAlike) {
    MainWindow& window = StartProgram();
    ASSERT_EQ(State().decimalSymbol, ".");
    // Both files share this block with decimal commas; only their header numbers differ in the
    // decimal symbol.
    const std::string block = Block("0\t0\r\n0,5\t0,7\r\n1\t1\r\n");
    OpenFromMenu(Write("point.mct", HandWrittenProject(block, "<VLE=TABLE>", ".")));
    ASSERT_EQ(window.Calculation().LastOutcome().message, "");
    const double pointStages = window.Calculation().LastOutcome().totalStages;
    // A positive stage count shows that the point file really calculated.
    ASSERT_GT(pointStages, 0);

    OpenFromMenu(Write("comma.mct", HandWrittenProject(block, "<VLE=TABLE>", ",")));
    EXPECT_TRUE(Messages().empty());
    // The boxes keep the commas as written, while the program's decimal symbol stays the point.
    EXPECT_EQ(BoxText(InputBox::Feed), "0,46");
    EXPECT_EQ(BoxText(InputBox::Alpha), "2,5");
    EXPECT_EQ(State().decimalSymbol, ".");
    // "0,7" in row 1 of the block was read as 0.7.
    EXPECT_EQ(State().vleTable.y[1], 0.7);
    EXPECT_EQ(window.Calculation().LastOutcome().message, "");
    // The comma file must give exactly the stage count of the point file.
    EXPECT_EQ(window.Calculation().LastOutcome().totalStages, pointStages);
}

TEST_F(MainWindowProject, StartupTableIsStoredWhateverTheOptionItWasSavedWith) {
    MainWindow& window = StartProgram();
    // A name holding "[[" must stay inside its tag and not start a block.
    window.Box(InputBox::MoreVolatileName)->setText(QStringLiteral("Benzene [[99% pure]]"));
    const QString volatility = FilePath(QStringLiteral("volatility.mct"));
    SaveAsFromMenu(volatility);
    // The table option without any accepted table.
    window.Panel()->TableOption()->setChecked(true);
    // With no accepted table the option is checked but table mode is not in force.
    ASSERT_FALSE(State().tableMode);
    const QString table = FilePath(QStringLiteral("table.mct"));
    SaveAsFromMenu(table);
    window.Panel()->VolatilityOption()->setChecked(true);

    OpenFromMenu(volatility);
    EXPECT_EQ(BoxText(InputBox::MoreVolatileName), "Benzene [[99% pure]]");
    EXPECT_TRUE(window.Panel()->VolatilityOption()->isChecked());
    EXPECT_FALSE(State().tableMode);
    // The stored table is the start-up table with `lastRow` set to 20.
    ExpectSameTable(State().vleTable, [] {
        VleTable startup = VleTable::StartupTable();
        startup.lastRow = 20;
        return startup;
    }());
    // The lookup tables were built, so the table option calculates at once.
    EXPECT_NEAR(window.Lookup().yAtX[500], 2 * 0.5 / 1.5, 1e-3);
    window.Panel()->TableOption()->setChecked(true);
    EXPECT_TRUE(State().tableMode);
    EXPECT_EQ(window.Calculation().LastOutcome().message, "");

    // The table's own minimum reflux marked the document.
    Expect(MessageAnswer::No);
    OpenFromMenu(table);
    EXPECT_TRUE(window.Panel()->TableOption()->isChecked());
    EXPECT_TRUE(State().tableMode);
    EXPECT_EQ(State().vleTable.lastRow, 20);
    EXPECT_EQ(window.Calculation().LastOutcome().message, "");
    EXPECT_EQ(Messages().size(), 1u);  // the question above
}

// A hand-written file and what opening it leaves.
struct OpenedFile {
    // Used by the name generator as the test's suffix, so it must be a valid identifier.
    const char* name;
    std::string bytes;
    bool tableMode;  // the table option is selected and in force
    int lastRow;     // of the stored table
    // Compared exactly from row 0; a pair of -1 marks a padding row.
    std::vector<std::pair<double, double>> firstRows;
};

class MainWindowProjectBlocks : public MainWindowProject,
                                public ::testing::WithParamInterface<OpenedFile> {};

// The document is clean after start-up, so no save question is expected and none is queued.
TEST_P(MainWindowProjectBlocks, AreStoredAndSelectTheOption) {
    const OpenedFile& file = GetParam();
    MainWindow& window = StartProgram();
    const QString path = Write(QStringLiteral("hand.mct"), file.bytes);
    OpenFromMenu(path);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(window.Panel()->TableOption()->isChecked(), file.tableMode);
    EXPECT_EQ(State().tableMode, file.tableMode);
    EXPECT_EQ(State().vleTable.lastRow, file.lastRow);
    // Only the first rows listed are checked, not the whole table.
    for (std::size_t row = 0; row < file.firstRows.size(); ++row) {
        EXPECT_EQ(State().vleTable.x[row], file.firstRows[row].first) << row;
        EXPECT_EQ(State().vleTable.y[row], file.firstRows[row].second) << row;
    }
    EXPECT_EQ(window.Document().Path(), path);
    EXPECT_FALSE(window.Document().IsModified());
}

// A single row gets (0,0) before it and (1,1) after it, which makes lastRow 2. An empty block
// leaves lastRow at -1 and the volatility option selected. The third file has the block first, a
// "<VLE=TABLE" prefix inside other text, and only a ZF tag, and it still opens in table mode.
INSTANTIATE_TEST_SUITE_P(
    HandWritten, MainWindowProjectBlocks,
    ::testing::Values(OpenedFile{"OneRowIsCompletedToThree",
                                 HandWrittenProject(Block("0.5\t0.6\r\n"), "<VLE=TABLE>"),
                                 true,
                                 2,
                                 {{0, 0}, {0.5, 0.6}, {1, 1}, {-1, -1}}},
                      OpenedFile{"EmptyBlockStoresNoTableAndSelectsTheVolatility",
                                 HandWrittenProject(Block(""), "<VLE=TABLE>"),
                                 false,
                                 -1,
                                 {{-1, -1}, {-1, -1}}},
                      OpenedFile{"TableLineAnywhereAndTagsInAnyOrder",
                                 "[[\r\n0.2\t0.4\r\n1\t1\r\n]]\r\nnotes <VLE=TABLE-ish <ZF=0.5>",
                                 true,
                                 2,
                                 {{0, 0}, {0.2, 0.4}, {1, 1}}}),
    [](const ::testing::TestParamInfo<OpenedFile>& info) { return info.param.name; });

TEST_F(MainWindowProject, MissingAndOddTagsKeepEmptyOrCutTheirBoxes) {
    MainWindow& window = StartProgram();
    window.Box(InputBox::MoreVolatileName)->setText(QStringLiteral("Methanol"));
    window.Box(InputBox::LessVolatileName)->setText(QStringLiteral("Water"));
    // Marked clean so that the open below asks no save question; none is queued.
    window.Document().SetModified(false);
    // The file has no "<A=" tag, stray text after B's closing ">", blanks inside ZF, and an E tag
    // with no closing ">".
    OpenFromMenu(Write("odd.mct",
                       "<B=Ben>zene>\r\n<ALPHA=2>\r\n<Q=1>\r\n<ZF=  0.4>\r\n"
                       "<XD=0.9>\r\n<XB=0.1>\r\n<R=3>\r\n<E=1\r\n[[\r\n]]\r\n"));
    EXPECT_EQ(BoxText(InputBox::MoreVolatileName), "Methanol");  // no "<A="
    EXPECT_EQ(BoxText(InputBox::LessVolatileName), "Ben");       // up to the first ">"
    EXPECT_EQ(BoxText(InputBox::Feed), "  0.4");                 // blanks kept, still a number
    EXPECT_EQ(BoxText(InputBox::Efficiency), "");                // no ">" after "<E="
    // The two spaces after "ERROR:" are part of the expected text.
    EXPECT_EQ(window.Calculation().LastOutcome().message,
              "ERROR:  Overall plate efficiency is out of range");
    // Even a file whose efficiency box ends up empty leaves the document clean after the open.
    EXPECT_FALSE(window.Document().IsModified());

    std::string withoutFeed = HandWrittenProject(Block(""), "<VLE=ALPHA>");
    // 11 is the length of "<ZF=0.46>\r\n", nine characters plus CRLF.
    withoutFeed.erase(withoutFeed.find("<ZF=0.46>\r\n"), 11);
    OpenFromMenu(Write("nofeed.mct", withoutFeed));
    // Unlike the absent "<A=" above, which left the name box as it was, an absent "<ZF=" leaves
    // the feed box empty.
    EXPECT_EQ(BoxText(InputBox::Feed), "");
    EXPECT_EQ(window.Calculation().LastOutcome().message,
              "ERROR: Mole fraction in feed is out of range");
}

TEST_F(MainWindowProject, RefusedFilesLeaveTheTableAndModeButNotTheNameOrFlag) {
    struct Refusal {
        const char* name;
        std::string bytes;
        // A message ending in ":\r\n" is compared with the file's path appended.
        QString message;  // without the path
    };
    // The first file has rows after the row at x = 1 and is refused as invalid data. The second
    // file opens a block that never closes and is refused as an invalid format, with the path in
    // the message.
    const std::vector<Refusal> refusals = {
        {"rows after x = 1",
         HandWrittenProject(Block("0\t0\r\n1\t1\r\n0.5\t0.6\r\n"), "<VLE=TABLE>"),
         QStringLiteral("ERROR: Invalid data")},
        {"no block", HandWrittenProject("[[\r\n0.5\t0.6\r\n", "<VLE=TABLE>"),
         QStringLiteral("ERROR: Invalid format:\r\n")},
    };
    MainWindow& window = StartProgram();
    const VleTable table = AcceptedTable({{0.3, 0.5}});
    State().vleTable = table;
    BuildLookupTables(State().vleTable, window.Lookup());
    window.Panel()->TableOption()->setChecked(true);
    // A copy of the lookup tables, so the check after each refusal can show they were not rebuilt.
    const LookupTables lookup = window.Lookup();
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        // Each round names the document again, because the refusal before it left the document
        // unnamed.
        SaveAsFromMenu(FilePath(QStringLiteral("named.mct")));
        Edit();
        // The edit makes the open ask the save question; answering No skips the save, and the Ok
        // that follows answers the error box.
        Expect(MessageAnswer::No);  // the save question
        Expect();
        const QString path = Write(QStringLiteral("refused.mct"), refusal.bytes);
        OpenFromMenu(path);
        ASSERT_FALSE(Messages().empty());
        const ShownMessage& shown = Messages().back();
        EXPECT_EQ(shown.text, refusal.message.endsWith(QStringLiteral(":\r\n"))
                                  ? refusal.message + path
                                  : refusal.message);
        EXPECT_EQ(shown.title, QStringLiteral("Error"));
        EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
        // After a refusal the document is unnamed and clean, even though the old table is still in
        // use.
        EXPECT_EQ(window.Document().Path(), QString());
        EXPECT_FALSE(window.Document().IsModified());
        // The boxes hold what was read; the table, lookup and mode stay.
        EXPECT_EQ(BoxText(InputBox::MoreVolatileName), "Benzene");
        EXPECT_EQ(BoxText(InputBox::Alpha), "2.5");
        ExpectSameTable(State().vleTable, table);
        EXPECT_EQ(window.Lookup().yAtX, lookup.yAtX);
        EXPECT_TRUE(window.Panel()->TableOption()->isChecked());
        EXPECT_TRUE(State().tableMode);
        // The folder has moved to the refused file's folder all the same.
        EXPECT_EQ(State().projectFolder, files_.path());
    }
}

TEST_F(MainWindowProject, WhatIsNoRegularFileIsRefusedWithoutTouchingTheDocument) {
    const QString fifo = FilePath(QStringLiteral("pipe.mct"));
    // The FIFO is made before start-up; with no writer, a read of it would block.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    MainWindow& window = StartProgram();
    const QString named = FilePath(QStringLiteral("named.mct"));
    SaveAsFromMenu(named);
    Edit();
    // An endless character device, a FIFO and a folder, none of which is a regular file. The
    // document stays modified, so each round asks the save question again.
    for (const QString& path : {QStringLiteral("/dev/zero"), fifo, files_.path()}) {
        SCOPED_TRACE(path.toStdString());
        Expect(MessageAnswer::No);
        Expect();
        OpenFromMenu(path);
        EXPECT_EQ(Messages().back().text, QStringLiteral("ERROR: Invalid format:\r\n") + path);
        // Both the edited reflux and the feed box are unchanged.
        EXPECT_EQ(BoxText(InputBox::Reflux), "2.5");
        EXPECT_EQ(BoxText(InputBox::Feed), "0.46");
        EXPECT_EQ(window.Document().Path(), named);
        EXPECT_TRUE(window.Document().IsModified());
    }
}

TEST_F(MainWindowProject, SaveQuestionBeforeOpening) {
    MainWindow& window = StartProgram();
    const QString other = Write(QStringLiteral("other.mct"),
                                HandWrittenProject(Block("0.5\t0.6\r\n"), "<VLE=ALPHA>"));

    // Cancel: nothing else happens.
    Edit();
    Expect(MessageAnswer::Cancel);
    // The action is fired directly and no open answer is queued; Cancel must end the open before
    // any file dialog is shown.
    Window().Menu().openProject->trigger();
    ASSERT_EQ(Messages().size(), 1u);
    // The unnamed document leaves an empty name between "to" and "?".
    EXPECT_EQ(Messages()[0].text, QStringLiteral("Do you want to save changes to ?"));
    EXPECT_EQ(Messages()[0].title, QStringLiteral("Zelkor"));
    EXPECT_EQ(Messages()[0].icon, MessageIcon::Question);
    EXPECT_EQ(Messages()[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_TRUE(recording_->fileDialogs.empty());

    // Yes on an unnamed document: its save dialog cancelled cancels the open.
    Expect(MessageAnswer::Yes);
    // An empty answer cancels the save dialog.
    interaction_->saveFileAnswers.push_back(QString());
    Window().Menu().openProject->trigger();
    ASSERT_EQ(recording_->fileDialogs.size(), 1u);
    EXPECT_EQ(recording_->fileDialogs[0].title, QStringLiteral("Save as"));
    // The cancelled save kept the edit and kept the open from happening.
    EXPECT_TRUE(window.Document().IsModified());
    EXPECT_EQ(BoxText(InputBox::Reflux), "2.5");

    // Yes with a save: the file is written, then the other one opens.
    const QString saved = FilePath(QStringLiteral("saved.mct"));
    Expect(MessageAnswer::Yes);
    // The save dialog answer is queued before the open answer, because the save happens first.
    interaction_->saveFileAnswers.push_back(saved);
    OpenFromMenu(other);
    // The saved file holds the edited reflux, so the save really ran before the other file was
    // opened.
    EXPECT_TRUE(Contents(saved).contains("<R=2.5>\r\n"));
    EXPECT_EQ(window.Document().Path(), other);

    // No: opens without saving; the question names the document.
    window.ChooseSpanish();
    Edit();
    Expect(MessageAnswer::No);
    OpenFromMenu(saved);
    EXPECT_EQ(Messages().back().text,
              QString::fromUtf8("¿Desea guardar el documento ") + other + QStringLiteral("?"));
    // "saved.mct" was written with reflux 2.5, so the box reads 2.5 again after opening it.
    EXPECT_EQ(BoxText(InputBox::Reflux), "2.5");
    EXPECT_EQ(window.Document().Path(), saved);
    // Answering No left `other` exactly as it was written.
    EXPECT_EQ(Contents(other),
              QByteArray::fromStdString(HandWrittenProject(Block("0.5\t0.6\r\n"), "<VLE=ALPHA>")));
}

TEST_F(MainWindowProject, SaveAsRenamesAndALaterSaveWritesWithoutADialog) {
    MainWindow& window = StartProgram();
    // File > Save of an unnamed document asks for a name; no extension is added.
    interaction_->saveFileAnswers.push_back(FilePath(QStringLiteral("first")));
    window.Menu().saveProject->trigger();
    EXPECT_EQ(window.Document().Path(), FilePath(QStringLiteral("first")));
    SaveAsFromMenu(FilePath(QStringLiteral("second.mct")));
    EXPECT_EQ(window.Document().Path(), FilePath(QStringLiteral("second.mct")));
    ASSERT_EQ(recording_->fileDialogs.size(), 2u);
    Edit();
    // The document is named now, so Save writes without a dialog and the dialog count stays at 2.
    window.Menu().saveProject->trigger();
    EXPECT_EQ(recording_->fileDialogs.size(), 2u);
    EXPECT_FALSE(window.Document().IsModified());
    EXPECT_TRUE(Contents(FilePath(QStringLiteral("second.mct"))).contains("<R=2.5>\r\n"));
    // "first" was written before the edit, so it lacks the edited reflux.
    EXPECT_FALSE(Contents(FilePath(QStringLiteral("first"))).contains("<R=2.5>\r\n"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MainWindowProject, SaveWritesThroughALinkAndKeepsThePermissions) {
    MainWindow& window = StartProgram();
    const QString target = Write(QStringLiteral("real.mct"), "old");
    // Owner read and write only, so any replacement of the file would show in its permissions.
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    const QFile::Permissions privateFile = QFile::permissions(target);
    const QString link = FilePath(QStringLiteral("link.mct"));
    ASSERT_TRUE(QFile::link(target, link));
    SaveAsFromMenu(link);
    // The save wrote through the link to the target; the link is still a link and the target keeps
    // its permissions.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // The start-up project has empty names, so it begins with empty A and B tags.
    EXPECT_TRUE(Contents(target).startsWith("<A=>\r\n<B=>\r\n<ALPHA=2>\r\n"));
    EXPECT_EQ(QFile::permissions(target), privateFile);
    EXPECT_EQ(window.Document().Path(), link);
}

// Root saving to a name in a sticky folder anyone may write to, where
// another user planted a link to a file of root's: the save is refused as
// the system refuses to follow such a link, and nothing is written.
TEST_F(MainWindowProject, SaveRefusesALinkAnotherUserPlantedInASharedFolder) {
    // Only root can give a link to another owner.
    if (::geteuid() != 0) GTEST_SKIP() << "planting another user's link needs root";
    MainWindow& window = StartProgram();
    const QString target = Write(QStringLiteral("roots.conf"), "root's");
    const QString shared = FilePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(shared));
    // 01777 makes the folder sticky and writable by anyone.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString link = shared + QStringLiteral("/proj.mct");
    ASSERT_TRUE(QFile::link(target, link));
    // Any user id other than root's will do here.
    constexpr uid_t kOtherUser = 1000;
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), kOtherUser, kOtherUser), 0);
    Edit();

    Expect();
    SaveAsFromMenu(link);

    ASSERT_EQ(Messages().size(), 1u);
    // 13 is the system's permission-denied error number, shown with its text.
    EXPECT_EQ(Messages()[0].text, QStringLiteral("ERROR: Unable to save the file:\r\n") + link +
                                      QStringLiteral("\r\nError : 13 - Permission denied"));
    EXPECT_EQ(Contents(target), "root's");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(window.Document().IsModified());
    // No temporary or partial file was left next to the link.
    EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                     QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("proj.mct")});
}

TEST_F(MainWindowProject, FailedSaveShowsTheMessageAndKeepsTheDocumentAndTheOldFile) {
    MainWindow& window = StartProgram();
    const QString named = FilePath(QStringLiteral("named.mct"));
    SaveAsFromMenu(named);
    const QByteArray oldBytes = Contents(named);
    // A folder that has something inside it cannot be replaced by a file.
    ASSERT_TRUE(QDir(files_.path()).mkpath(QStringLiteral("folder.mct/inside")));
    Edit();
    for (const QString& path :
         {FilePath(QStringLiteral("folder.mct")), FilePath(QStringLiteral("missing/a.mct"))}) {
        SCOPED_TRACE(path.toStdString());
        Expect();
        SaveAsFromMenu(path);
        ASSERT_FALSE(Messages().empty());
        const ShownMessage& shown = Messages().back();
        EXPECT_TRUE(shown.text.startsWith(QStringLiteral("ERROR: Unable to save the file:\r\n") +
                                          path + QStringLiteral("\r\nError : ")))
            << shown.text.toStdString();
        // A message ending in " - " would mean an error number was given with no description.
        EXPECT_FALSE(shown.text.endsWith(QStringLiteral(" - ")));
        EXPECT_EQ(shown.title, QStringLiteral("Error"));
        EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
        EXPECT_EQ(window.Document().Path(), named);
        EXPECT_TRUE(window.Document().IsModified());
    }
    EXPECT_TRUE(QFileInfo(FilePath(QStringLiteral("folder.mct/inside"))).isDir());
    EXPECT_EQ(Contents(named), oldBytes);
    // Folders are not listed, so this shows that no stray file was left beside the old project.
    EXPECT_EQ(QDir(files_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("named.mct")});
}

class MainWindowSaveOnAFullDisk : public MainWindowProject,
                                  public ::testing::WithParamInterface<FullDisk::Kind> {};

// The old project survives byte for byte, the message says why, and the
// document is still the modified one under its old name.
TEST_P(MainWindowSaveOnAFullDisk, KeepsTheOldFileAndTheDocumentAndSaysWhy) {
    FullDisk disk(GetParam());
    // The disk reports why it cannot be set up, and the test is skipped with that reason.
    if (const char* why = disk.Unavailable()) GTEST_SKIP() << why;
    MainWindow& window = StartProgram();
    const QString named = disk.FilePath(QStringLiteral("old.mct"));
    SaveAsFromMenu(named);
    const QByteArray oldBytes = Contents(named);
    ASSERT_TRUE(oldBytes.startsWith("<A=>"));
    Edit();
    // Filled only after the first save, so the old file exists at full size.
    ASSERT_TRUE(disk.MakeFull());

    Expect();
    SaveAsFromMenu(named);

    ASSERT_EQ(Messages().size(), 1u);
    // The message includes the disk's own error number and description.
    EXPECT_EQ(Messages()[0].text, QStringLiteral("ERROR: Unable to save the file:\r\n") + named +
                                      QStringLiteral("\r\nError : ") +
                                      QString::number(disk.Number()) + QStringLiteral(" - ") +
                                      disk.Description());
    EXPECT_EQ(Messages()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(Messages()[0].icon, MessageIcon::Exclamation);
    // Compared with ==, so a failure prints only the size instead of both arrays.
    EXPECT_TRUE(Contents(named) == oldBytes) << Contents(named).size() << " bytes";
    EXPECT_TRUE(window.Document().IsModified());
    EXPECT_EQ(window.Document().Path(), named);
    // Only the disk's own files and the old project are there, with no partial copy left behind.
    EXPECT_EQ(QDir(QFileInfo(named).path()).entryList(QDir::Files | QDir::Hidden),
              disk.OwnFiles() + QStringList{QStringLiteral("old.mct")});
}

INSTANTIATE_TEST_SUITE_P(Faults, MainWindowSaveOnAFullDisk,
                         ::testing::Values(FullDisk::FullTmpfs, FullDisk::SizeLimit),
                         [](const auto& info) {
                             // The size-limit case is given the name "FileSizeLimit".
                             return info.param == FullDisk::FullTmpfs ? "FullTmpfs"
                                                                      : "FileSizeLimit";
                         });

// An answer to the closing question and whether the window closes.
struct ClosingCase {
    const char* name;
    MessageAnswer answer;
    // "-" means no save dialog is shown; an empty answer cancels the dialog; any other answer is a
    // file name inside `files_`.
    QString saveDialogAnswer;  // "-": no save dialog; "" cancels it; else a file name
    bool closes;
};

class MainWindowClosing : public MainWindowProject,
                          public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(MainWindowClosing, FollowsTheAnswer) {
    const ClosingCase& c = GetParam();
    MainWindow& window = StartProgram();
    Edit();
    Expect(c.answer);
    // A save answer is queued only when the case expects a save dialog.
    if (c.saveDialogAnswer != QLatin1String("-")) {
        interaction_->saveFileAnswers.push_back(
            c.saveDialogAnswer.isEmpty() ? QString() : FilePath(c.saveDialogAnswer));
    }
    CloseProgram();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, QStringLiteral("Do you want to save changes to ?"));
    // A window that stays open is still visible.
    EXPECT_EQ(window.isVisible(), !c.closes);
    if (!c.saveDialogAnswer.isEmpty() && c.saveDialogAnswer != QLatin1String("-")) {
        EXPECT_TRUE(Contents(FilePath(c.saveDialogAnswer)).contains("<R=2.5>\r\n"));
        EXPECT_FALSE(window.Document().IsModified());
    }
    // An empty queue shows that every queued save answer was taken, so the dialog appeared
    // whenever one was expected.
    EXPECT_TRUE(interaction_->saveFileAnswers.empty());
}

// Yes followed by a save closes the window, while Yes with the dialog cancelled keeps it open. No
// closes without saving, and Cancel keeps the window open.
INSTANTIATE_TEST_SUITE_P(
    Answers, MainWindowClosing,
    ::testing::Values(ClosingCase{"YesSavesAndCloses", MessageAnswer::Yes, "kept.mct", true},
                      ClosingCase{"YesWithTheDialogCancelledStays", MessageAnswer::Yes, "", false},
                      ClosingCase{"NoClosesWithoutSaving", MessageAnswer::No, "-", true},
                      ClosingCase{"CancelStays", MessageAnswer::Cancel, "-", false}),
    [](const ::testing::TestParamInfo<ClosingCase>& info) { return info.param.name; });

TEST_F(MainWindowProject, ClosingAFailedSaveStaysOpenAndAnUnchangedDocumentAsksNothing) {
    MainWindow& window = StartProgram();
    SaveAsFromMenu(FilePath(QStringLiteral("named.mct")));
    // No answers are queued, so a question here would find nothing to answer.
    EXPECT_TRUE(window.ConfirmClose());  // clean: nothing asked
    Edit();
    ASSERT_TRUE(QFile::remove(FilePath(QStringLiteral("named.mct"))));
    // The named file is replaced by a folder with something inside, so the save on closing fails.
    ASSERT_TRUE(QDir(files_.path()).mkpath(QStringLiteral("named.mct/inside")));
    Expect(MessageAnswer::Yes);
    Expect();  // the save message
    // Yes leads to a failed save, so the window is not allowed to close, and the document stays
    // modified.
    EXPECT_FALSE(window.ConfirmClose());
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_TRUE(window.Document().IsModified());
}

}  // namespace
}  // namespace zelkor::testing
