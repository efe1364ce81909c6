/*
 * Checks the project file round trip. ProjectFileText writes the tagged component names and boxes,
 * a VLE line and a [[ ]] block holding every table row. ReadProjectText reads them back from
 * anywhere in the text and accepts or refuses the block with a message in the chosen language.
 * Other tests pin how extreme table numbers are written, the error and save-question texts, and
 * which paths ReadSmallRegularFile will read. The file system test works in its own temporary
 * folder and relies on POSIX symlinks and mkfifo.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ProjectFile.h"
#include "core/VleFile.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

ProjectContents StartupProject() {
    ProjectContents contents;
    contents.moreVolatileName = "benceno";
    // The blanks around this name let the writer's trimming show in <B=tolueno>.
    contents.lessVolatileName = " tolueno ";
    contents.alpha = "2";
    contents.q = "0.5";
    contents.feed = "0.46";
    contents.distillate = "0.85";
    contents.bottoms = "0.17";
    contents.reflux = "3";
    contents.efficiency = "1";
    contents.table = VleTable::StartupTable();
    return contents;
}

std::vector<std::string> Lines(const std::string& text) {
    // Splits at each CR LF and fails the test if anything follows the last one, since every line
    // the writer produces ends with CR LF.
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    EXPECT_EQ(at, text.size()) << "every line, the last included, ends with CR LF";
    return lines;
}

TEST(ProjectFile, WritesTheTagsTheVleLineAndAllHundredRows) {
    ProjectContents contents = StartupProject();
    contents.tableOptionSelected = true;
    const std::vector<std::string> lines = Lines(ProjectFileText(contents));
    // Ten tags, the opening [[, one line per table row (100) and the closing ]] make 112 lines.
    ASSERT_EQ(lines.size(), 112u);
    // Bottoms is written before distillate; table numbers drop the leading zero, as .05 shows.
    const std::vector<std::string> head = {"<A=benceno>", "<B=tolueno>", "<ALPHA=2>", "<Q=0.5>",
                                           "<ZF=0.46>",   "<XB=0.17>",   "<XD=0.85>", "<R=3>",
                                           "<E=1>",       "<VLE=TABLE>", "[["};
    for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << "line " << i + 1;
    EXPECT_EQ(lines[11], "0\t0");
    EXPECT_EQ(lines[12], ".05\t.0952380952380952");
    EXPECT_EQ(lines[31], "1\t1");
    // Row 20 holds x = 1, and the rows past it are written as -1 pairs.
    EXPECT_EQ(lines[32], "-1\t-1");
    EXPECT_EQ(lines[111], "]]");
    contents.tableOptionSelected = false;
    EXPECT_EQ(Lines(ProjectFileText(contents))[9], "<VLE=ALPHA>");
}

TEST(ProjectFile, SavedProjectReadsBack) {
    ProjectContents contents = StartupProject();
    contents.feed = "0,46";  // the decimal comma is kept as the user typed it
    // The table option is off, so tableModeWanted is false, yet the block is still read and
    // accepted.
    const ProjectReading reading = ReadProjectText(ProjectFileText(contents), Language::English);
    EXPECT_EQ(reading.moreVolatileName, "benceno");
    EXPECT_EQ(reading.lessVolatileName, "tolueno");
    EXPECT_EQ(reading.feed, "0,46");
    EXPECT_EQ(reading.q, "0.5");
    EXPECT_EQ(reading.efficiency, "1");
    EXPECT_FALSE(reading.tableModeWanted);
    ASSERT_TRUE(reading.blockFound);
    ASSERT_EQ(reading.acceptance.outcome, AcceptanceOutcome::Accepted);
    EXPECT_EQ(reading.acceptance.table.lastRow, 20);
    // x is compared exactly on every row, the -1 rows too; y only up to the last row, 20, within
    // 1e-14.
    for (int row = 0; row < kVleTableRows; ++row) {
        EXPECT_DOUBLE_EQ(reading.acceptance.table.x[row], contents.table.x[row]);
        if (row <= 20) {
            EXPECT_NEAR(reading.acceptance.table.y[row], contents.table.y[row], 1e-14);
        }
    }
}

TEST(ProjectFile, ReaderTakesWhatItFinds) {
    // Tags anywhere and untrimmed, a name cut at its ">", a missing tag, a
    // lone row completed with the end points.
    const ProjectReading reading = ReadProjectText(
        "junk <ZF=  0.4> <A=a>b> <VLE=TABLE <R=2>\r\n[[\r\n0.5\t0.6\r\n]]\r\n", Language::English);
    // Values keep their blanks, a name stops at its first ">", and a VLE tag without its ">" still
    // asks for table mode while the tag after it is read.
    EXPECT_EQ(reading.feed, "  0.4");
    EXPECT_EQ(reading.moreVolatileName, "a");
    EXPECT_EQ(reading.reflux, "2");
    EXPECT_FALSE(reading.lessVolatileName.has_value());
    EXPECT_FALSE(reading.alpha.has_value());
    EXPECT_TRUE(reading.tableModeWanted);
    ASSERT_EQ(reading.acceptance.outcome, AcceptanceOutcome::Accepted);
    const VleTable& table = reading.acceptance.table;
    // The one row lands at index 1 between the added end points 0 and 1, so the last row is 2.
    EXPECT_EQ(table.lastRow, 2);
    EXPECT_EQ(table.x[0], 0);
    EXPECT_EQ(table.x[1], 0.5);
    EXPECT_EQ(table.y[1], 0.6);
    EXPECT_EQ(table.x[2], 1);
}

struct RefusalRow {
    const char* name;
    const char* text;
    Language language;
    bool blockFound;
    AcceptanceOutcome outcome;
    const char* message;
};

class ProjectFileBlocks : public testing::TestWithParam<RefusalRow> {};

TEST_P(ProjectFileBlocks, AreReadOrRefused) {
    const RefusalRow& row = GetParam();
    const ProjectReading reading = ReadProjectText(row.text, row.language);
    EXPECT_EQ(reading.blockFound, row.blockFound);
    // When no block is found, the outcome and message are not checked.
    if (!row.blockFound) return;
    EXPECT_EQ(reading.acceptance.outcome, row.outcome);
    EXPECT_EQ(reading.acceptance.message, row.message);
}

// An empty block is found but gives the Empty outcome with no message; the Spanish refusal of the
// same text uses a different wording.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectFileBlocks,
    testing::Values(RefusalRow{"NoBlock", "<A=x>\r\n<ZF=0.4>\r\n", Language::English, false,
                               AcceptanceOutcome::Empty, ""},
                    RefusalRow{"EmptyBlock", "<VLE=TABLE>\r\n[[\r\n]]\r\n", Language::English, true,
                               AcceptanceOutcome::Empty, ""},
                    // Unlike the editor, the reader does not end the table at x = 1.
                    RefusalRow{"RowsAfterXOne", "[[\r\n0.5\t0.6\r\n1\t1\r\n0.2\t0.3\r\n]]\r\n",
                               Language::English, true, AcceptanceOutcome::Refused,
                               "ERROR: Invalid data"},
                    RefusalRow{"RowsAfterXOneSpanish",
                               "[[\r\n0.5\t0.6\r\n1\t1\r\n0.2\t0.3\r\n]]\r\n", Language::Spanish,
                               true, AcceptanceOutcome::Refused,
                               "ERROR: Los valores no son consecutivos"},
                    RefusalRow{"OutOfRange", "[[\r\n0.5\t1.6\r\n]]\r\n", Language::English, true,
                               AcceptanceOutcome::Refused, "ERROR: Data out of range [0, 1]"}),
    [](const testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.name); });

TEST(ProjectFile, BracketsInAComponentNameDoNotHideTheBlock) {
    ProjectContents contents = StartupProject();
    // Both names hold [[ and ]], yet the block after the tags is still found, as the 20-row
    // acceptance shows.
    contents.moreVolatileName = "Benzene [[99% pure]]";
    contents.lessVolatileName = "]] toluene [[";
    const ProjectReading reading = ReadProjectText(ProjectFileText(contents), Language::English);
    EXPECT_EQ(reading.moreVolatileName, "Benzene [[99% pure]]");
    ASSERT_EQ(reading.acceptance.outcome, AcceptanceOutcome::Accepted);
    EXPECT_EQ(reading.acceptance.table.lastRow, 20);
    // The same holds for a table file.
    const VleFileReading table = ReadVleText(VleFileText(contents.table, "a [[b]]", "c"));
    ASSERT_TRUE(table.rows.has_value());
    EXPECT_EQ(table.rows->x[20], 1);
}

TEST(ProjectFile, ValueNearTheLargestDoubleStaysRefusedOnReopening) {
    // The editor refuses this x; the file must not turn it into an empty
    // row that ends the table early and opens as accepted.
    ProjectContents contents = StartupProject();
    contents.table.x[5] = 1.7976931348623157E308;
    const std::string text = ProjectFileText(contents);
    // The largest double is written with 17 significant digits and an E+308 exponent, so it reads
    // back as itself and is refused as out of range.
    EXPECT_NE(text.find("\r\n1.7976931348623157E+308\t"), std::string::npos);
    const ProjectReading reading = ReadProjectText(text, Language::English);
    EXPECT_EQ(reading.acceptance.outcome, AcceptanceOutcome::Refused);
    EXPECT_EQ(reading.acceptance.message, "ERROR: Data out of range [0, 1]");
    // Negatives take the same form with a minus sign, and a short value prints without a fraction:
    // 1E300 becomes 1E+300.
    EXPECT_EQ(TableNumberText(-1.7976931348623157E308), "-1.7976931348623157E+308");
    EXPECT_EQ(TableNumberText(1E300), "1E+300");
}

TEST(ProjectFile, MessagesNameTheFile) {
    // The path goes on its own line after CR LF; a save failure adds the error number and its
    // text.
    EXPECT_EQ(FileErrorMessage({FileKind::Project, FileProblem::InvalidFormat, "/p/a.mct", 0, ""},
                               Language::Spanish),
              "ERROR: Formato no válido:\r\n/p/a.mct");
    const FileError save{FileKind::Project, FileProblem::Save, "/p/a.mct", 4, "Permission denied"};
    EXPECT_EQ(FileErrorMessage(save, Language::English),
              "ERROR: Unable to save the file:\r\n/p/a.mct\r\nError : 4 - Permission denied");
    EXPECT_EQ(FileErrorMessage(save, Language::Spanish),
              "ERROR: No se pudo guardar el archivo:\r\n/p/a.mct\r\nError : 4 - Permission denied");
    // With no path the question asks about the document without naming it.
    EXPECT_EQ(SaveQuestion("", Language::Spanish), "¿Desea guardar el documento ?");
    EXPECT_EQ(SaveQuestion("/p/a.mct", Language::English),
              "Do you want to save changes to /p/a.mct?");
}

TEST(SmallRegularFile, RefusesWhatIsNoDocument) {
    const fs::path folder = fs::temp_directory_path() / "zelkor_small_regular_file";
    // Clearing the folder first keeps leftovers of an earlier run from making create_symlink or
    // mkfifo fail.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "a.mct";
    std::ofstream(file, std::ios::binary) << "<A=x>\r\n";
    EXPECT_EQ(ReadSmallRegularFile(file), "<A=x>\r\n");
    // A symlink to a regular file is followed and read.
    fs::create_symlink(file, folder / "link.mct");
    EXPECT_EQ(ReadSmallRegularFile(folder / "link.mct"), "<A=x>\r\n");
    // A limit of 3 bytes refuses the 7-byte file.
    EXPECT_EQ(ReadSmallRegularFile(file, 3), std::nullopt);
    // A folder, a character device, a FIFO and a missing path all give nullopt.
    EXPECT_EQ(ReadSmallRegularFile(folder), std::nullopt);
    EXPECT_EQ(ReadSmallRegularFile("/dev/zero"), std::nullopt);
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(ReadSmallRegularFile(folder / "fifo"), std::nullopt);
    EXPECT_EQ(ReadSmallRegularFile(folder / "missing.mct"), std::nullopt);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace zelkor
