/*
 * Checks how equilibrium table files are written and read. VleFileText builds UTF-8 text from a
 * VleTable and two component names, and Utf8ToWindows1252 turns that text into the file's bytes.
 * OpenVleFile and ReadVleText parse text back into an optional table and two optional names. The
 * parsing tests show that the names are taken from their tags apart from the [[ ]] block, so a
 * damaged block still leaves the names readable. ReadTableRows and TableFromBlock turn the block's
 * lines into rows. A fixture file holds the reference bytes, and the on-disk tests each get a
 * folder of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>

#include "core/NumberText.h"
#include "core/VleFile.h"
#include "core/Windows1252.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

// Reference bytes used both ways: the first test compares freshly written text against this file,
// and the second parses it back into a table.
const fs::path kStartupTableFile = fs::path(ZELKOR_TEST_DATA_DIR) / "startup_table.vle";

// A fresh folder per test, removed afterwards.
class VleFileOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The random number keeps two runs of the same test apart, and the test name tells the
        // folders apart; remove_all then clears anything already under that name before the folder
        // is made empty.
        folder_ = fs::temp_directory_path() /
                  ("zelkor_vle_" + std::to_string(std::random_device{}()) + "_" + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Binary mode keeps \r\n line ends and 8-bit characters exactly as given.
    static void WriteBytes(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }

    fs::path folder_;
};

TEST(VleFileTest, StartupTableFileTextIsTheReferenceFileByteForByte) {
    const std::string expected = ReadFileBytes(kStartupTableFile);
    ASSERT_FALSE(expected.empty()) << kStartupTableFile;
    // The comparison is on converted bytes, so the fixture must be in Windows-1252 with \r\n line
    // ends, while VleFileText itself yields UTF-8.
    EXPECT_EQ(Utf8ToWindows1252(VleFileText(VleTable::StartupTable(), "Benceno", "Tolueno")),
              expected);
}

TEST(VleFileTest, OpeningTheStartupFileRestoresTheWorkingCopy) {
    const VleFileOpening opening = OpenVleFile(kStartupTableFile);
    ASSERT_FALSE(opening.error.has_value());
    EXPECT_EQ(opening.reading.moreVolatileName, "Benceno");
    EXPECT_EQ(opening.reading.lessVolatileName, "Tolueno");
    ASSERT_TRUE(opening.reading.rows.has_value());
    const VleTable& rows = *opening.reading.rows;
    const VleTable startup = VleTable::StartupTable();
    for (int row = 0; row < kVleTableRows; ++row) {
        SCOPED_TRACE(row);
        // Values come back to the 15 significant digits they were written with.
        EXPECT_EQ(PlainNumberText(rows.x[row]), PlainNumberText(startup.x[row]));
        EXPECT_EQ(PlainNumberText(rows.y[row]), PlainNumberText(startup.y[row]));
        // Besides matching as text, each y must also lie within 1e-15 of the start-up value.
        EXPECT_NEAR(rows.y[row], startup.y[row], 1e-15);
    }
    // The start-up table ends at row 20 with x = 1; from row 21 through row 99 every cell holds
    // kEmptyTableValue.
    EXPECT_EQ(rows.x[20], 1.0);
    EXPECT_EQ(rows.x[21], kEmptyTableValue);
    EXPECT_EQ(rows.y[99], kEmptyTableValue);
}

TEST(VleFileTest, WritesHalfRowsAndOtherValuesAsHeld) {
    VleTable rows;
    rows.x[0] = 0.00001;
    rows.y[0] = 0.5;
    rows.x[1] = 0.25;  // y empty
    rows.y[2] = 0.75;  // x empty
    // An empty cell is written as -1, so a half row keeps its other value. Numbers drop the
    // leading zero and switch to exponent form when small: 0.00001 becomes 1E-05 and 0.5 becomes
    // .5. Each row is x, a tab, y and \r\n, and the empty second name gives <B=>.
    const std::string text = VleFileText(rows, "A b", "");
    EXPECT_TRUE(
        text.starts_with("<A=A b>\r\n<B=>\r\n[[\r\n1E-05\t.5\r\n.25\t-1\r\n-1\t.75\r\n-1\t-1\r\n"));
    EXPECT_TRUE(text.ends_with("-1\t-1\r\n]]\r\n"));
    // The file is exactly the two name tags followed by TableBlockText's output, from [[ to the
    // end.
    EXPECT_EQ(TableBlockText(rows), text.substr(text.find("[[")));
}

TEST_F(VleFileOnDisk, AccentedNamesAreWrittenAsWindows1252) {
    const fs::path saved = folder_ / "etanol.vle";
    // A character the code page lacks becomes a single ?, as the second tag shows, and reading the
    // file back turns the bytes into UTF-8 again, so that ? is what returns.
    const std::string bytes =
        Utf8ToWindows1252(VleFileText(VleTable(), "Etanol \xC3\xB1", "Agua \xE2\x82\xAC \xCE\xB1"));
    EXPECT_TRUE(bytes.starts_with("<A=Etanol \xF1>\r\n<B=Agua \x80 ?>\r\n[[\r\n"))
        << bytes.substr(0, 30);
    WriteBytes(saved, bytes);

    const VleFileOpening opening = OpenVleFile(saved);
    EXPECT_EQ(opening.reading.moreVolatileName, "Etanol \xC3\xB1");
    EXPECT_EQ(opening.reading.lessVolatileName, "Agua \xE2\x82\xAC ?");
}

TEST(VleFileTest, SaveMessagesNameTheFileAndThePlatformsReason) {
    const fs::path target = "/home/user/table.vle";
    // The message is the localized heading, the path on a line of its own, and then "Error :
    // number - text" taken from the FileError as given.
    const FileError error{FileKind::Table, FileProblem::Save, target, 21, "Is a directory"};
    const std::string tail = "\nError : 21 - Is a directory";
    EXPECT_EQ(FileErrorMessage(error, Language::Spanish),
              "ERROR: No se pudo guardar la tabla:\n/home/user/table.vle" + tail);
    EXPECT_EQ(FileErrorMessage(error, Language::English),
              "ERROR: Unable to save the file:\n/home/user/table.vle" + tail);
}

TEST_F(VleFileOnDisk, UnreadableFileIsAnInvalidFormat) {
    const fs::path missing = folder_ / "vanished.vle";
    // A file that cannot be read is reported as InvalidFormat, with no separate open error, and
    // both the rows and the names stay empty.
    const VleFileOpening opening = OpenVleFile(missing);
    ASSERT_TRUE(opening.error.has_value());
    EXPECT_EQ(opening.error->problem, FileProblem::InvalidFormat);
    EXPECT_EQ(opening.error->file, FileKind::Table);
    EXPECT_FALSE(opening.reading.rows.has_value());
    EXPECT_FALSE(opening.reading.moreVolatileName.has_value());
    EXPECT_EQ(FileErrorMessage(*opening.error, Language::Spanish),
              "ERROR: Formato no válido:\n" + missing.string());
    EXPECT_EQ(FileErrorMessage(*opening.error, Language::English),
              "ERROR: Invalid format:\n" + missing.string());
}

TEST(VleFileTest, FileWithoutBlockStillGivesItsNames) {
    // Each text lacks a proper block: the first has no closing ]], the second no opening [[, and
    // the third has ]] before [[. The rows stay absent, yet both names are still read.
    for (const char* text :
         {"<A=Agua>\r\n<B=Glicol>\r\n[[\r\n0\t0\r\n", "<A=Agua>\r\n<B=Glicol>\r\n0\t0\r\n]]\r\n",
          "<A=Agua>\r\n<B=Glicol>\r\n]]\r\n0\t0\r\n"}) {
        SCOPED_TRACE(text);
        const VleFileReading reading = ReadVleText(text);
        EXPECT_FALSE(reading.rows.has_value());
        EXPECT_EQ(reading.moreVolatileName, "Agua");
        EXPECT_EQ(reading.lessVolatileName, "Glicol");
    }
}

TEST(VleFileTest, TagsWithoutClosingBracketLeaveTheNamesAlone) {
    // The <A= tag has no closing >, so no name is taken from it, while the complete <B= tag still
    // gives its name. FindTagValue returns everything between the tag and >, blanks included.
    const VleFileReading reading = ReadVleText("<B=Glicol>\r\n[[\r\n]]\r\n<A=Agua");
    EXPECT_FALSE(reading.moreVolatileName.has_value());
    EXPECT_EQ(reading.lessVolatileName, "Glicol");
    EXPECT_EQ(FindTagValue("<ZF=  0,5 >", "<ZF="), "  0,5 ");  // untrimmed
}

TEST(VleFileTest, NameWithClosingBracketIsCutThere) {
    // The name is written without escaping, so the reader stops at the first > and returns "Ac";
    // the block after it still reads in full.
    const VleFileReading reading =
        ReadVleText(VleFileText(VleTable::StartupTable(), "Ac>ido", "Agua"));
    EXPECT_EQ(reading.moreVolatileName, "Ac");
    ASSERT_TRUE(reading.rows.has_value());
    EXPECT_EQ(reading.rows->x[20], 1.0);
}

TEST(VleFileTest, BracketsInANameDoNotHideTheBlock) {
    // A ]] inside a name tag does not end the block early: the real block is still found and gives
    // the start-up rows.
    const VleFileReading reading = ReadVleText(VleFileText(VleTable::StartupTable(), "A]]", "B"));
    ASSERT_TRUE(reading.rows.has_value());
    EXPECT_EQ(reading.rows->x[20], 1.0);
    EXPECT_EQ(reading.rows->x[21], kEmptyTableValue);
}

TEST(VleFileTest, EmptyBlockEmptiesEveryRow) {
    // An empty but well-formed block gives a table rather than nullopt, with every cell set to
    // kEmptyTableValue.
    const VleFileReading reading = ReadVleText("<A=a>\r\n<B=b>\r\n[[\r\n]]\r\n");
    ASSERT_TRUE(reading.rows.has_value());
    for (int row = 0; row < kVleTableRows; ++row) {
        EXPECT_EQ(reading.rows->x[row], kEmptyTableValue);
        EXPECT_EQ(reading.rows->y[row], kEmptyTableValue);
    }
}

TEST(VleFileTest, ProjectFileGivesItsNamesAndTableOnly) {
    // A project file carries further tags; the reader skips them and takes only <A=, <B= and the
    // block.
    const std::string project =
        "<A=Metanol>\r\n<B=Agua>\r\n<ALPHA=2,5>\r\n<Q=1>\r\n<ZF=0,4>\r\n<XB=0,05>\r\n"
        "<XD=0,95>\r\n<R=2>\r\n<E=1>\r\n<VLE=TABLE>\r\n" +
        TableBlockText(VleTable::StartupTable());
    const VleFileReading reading = ReadVleText(project);
    EXPECT_EQ(reading.moreVolatileName, "Metanol");
    EXPECT_EQ(reading.lessVolatileName, "Agua");
    ASSERT_TRUE(reading.rows.has_value());
    EXPECT_EQ(reading.rows->x[1], 0.05);
    EXPECT_EQ(reading.rows->x[21], kEmptyTableValue);
}

struct RowReadingCase {
    const char* name;
    const char* text;
    int rowCount;
    double firstX;
    double firstY;
};

// Prints just the case name, so a failing case is reported under its name.
void PrintTo(const RowReadingCase& c, std::ostream* out) { *out << c.name; }

class RowReading : public ::testing::TestWithParam<RowReadingCase> {};

TEST_P(RowReading, ReadsTheFirstRow) {
    const RowReadingCase& c = GetParam();
    const std::vector<TableTextRow> rows = ReadTableRows(c.text);
    ASSERT_EQ(static_cast<int>(rows.size()), c.rowCount);
    if (c.rowCount > 0) {
        EXPECT_EQ(rows[0].x, c.firstX);
        EXPECT_EQ(rows[0].y, c.firstY);
    }
}

// Only \r\n ends a line. The \n-only text is therefore one line and gives one row, its first pair.
// A line holding a single value gives no row, and a leading blank or text without a number reads
// as x = 0. Runs of tabs and blanks count as one separator, and a comma works as the decimal mark.
INSTANTIATE_TEST_SUITE_P(
    Lines, RowReading,
    ::testing::Values(
        RowReadingCase{"DecimalComma", "0,5 0,7", 1, 0.5, 0.7},
        RowReadingCase{"RunOfBlanks", "0.5    0.7", 1, 0.5, 0.7},
        RowReadingCase{"Tab", "0.5\t0.7", 1, 0.5, 0.7},
        RowReadingCase{"TabsAndBlanksBetween", "0.5\t\t 0.7\t", 1, 0.5, 0.7},
        RowReadingCase{"LoneValueIsSkipped", "0.5", 0, 0, 0},
        RowReadingCase{"LoneValueBeforeARow", "0.5\r\n0.1 0.2", 1, 0.1, 0.2},
        RowReadingCase{"LeadingBlankReadsXZero", " 0.5", 1, 0.0, 0.5},
        RowReadingCase{"TextWithoutNumberReadsZero", "abc 0.3", 1, 0.0, 0.3},
        RowReadingCase{"LineFeedOnlyIsOneLine", "0.1 0.2\n0.3 0.4\n0.5 0.6\n", 1, 0.1, 0.2},
        RowReadingCase{"BlankLinesAndOuterLineEnds",
                       "\r\n\r\n\r\n0.1 0.2\r\n\r\n\r\n\r\n0.3 0.4\r\n\r\n", 2, 0.1, 0.2},
        RowReadingCase{"Empty", "", 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VleFileTest, ReadsAtMostOneHundredLines) {
    // The leading \r\n does not take one of the hundred places: x[0] is 0 and row 99 is (99, 100),
    // so the 20 lines after the hundredth are dropped.
    std::string block = "\r\n";
    for (int i = 0; i < 120; ++i)
        block += std::to_string(i) + "\t" + std::to_string(i + 1) + "\r\n";
    const VleTable rows = TableFromBlock(block);
    EXPECT_EQ(rows.x[0], 0.0);
    EXPECT_EQ(rows.x[99], 99.0);
    EXPECT_EQ(rows.y[99], 100.0);
    EXPECT_EQ(ReadTableRows(block).size(), 100u);
}

TEST(VleFileTest, SkippedLinesCountAmongTheHundred) {
    std::string text;
    for (int i = 0; i < 10; ++i) text += "skipped\r\n";
    for (int i = 0; i < 100; ++i) text += "0.1 0.2\r\n";
    // The ten single-value lines give no rows but still use up places, so only 90 of the 100 good
    // lines fit.
    EXPECT_EQ(ReadTableRows(text).size(), 90u);
}

TEST(VleFileTest, NumberBeyondADoubleStaysEmptyInAFile) {
    // 1E400 is too large for a double. ReadTableRows leaves that x unset but keeps the y, and
    // TableFromBlock stores the unset cell as kEmptyTableValue. The row still counts, so the next
    // line lands in row 1.
    const std::vector<TableTextRow> rows = ReadTableRows("1E400 0.5\r\n0.1 0.2");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[0].x.has_value());
    EXPECT_EQ(rows[0].y, 0.5);
    const VleTable table = TableFromBlock("1E400 0.5\r\n0.1 0.2");
    EXPECT_EQ(table.x[0], kEmptyTableValue);
    EXPECT_EQ(table.y[0], 0.5);
    EXPECT_EQ(table.x[1], 0.1);
}

}  // namespace
}  // namespace zelkor
