/*
 * Tests the clipboard text of the VLE table. Copying writes each row whose x and y are both filled
 * as "x TAB y CR LF". Cutting returns that text together with an emptied table, and pasting reads
 * such lines back into rows from the top. The tests also fix the number form used on the clipboard
 * and check several cases: a copy pastes back to the same values, text without a usable row
 * changes nothing, a whole table file pastes only partly, and an out-of-range number reads as
 * zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ClipboardText.h"
#include "core/VleFile.h"

namespace zelkor {
namespace {

// ys[5] is -1, which makes row 5 a half row: its x, 0.4, is missing from the expected text, yet
// rows 6 and 7 still follow.
TEST(ClipboardTextTest, CopyLeavesOutHalfRowsButKeepsTheRowsAfterThem) {
    VleTable rows;
    const double xs[] = {0, 0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 1};
    const double ys[] = {0, 0.1, 0.2, 0.35, 0.5, -1, 0.75, 1};
    for (int i = 0; i < 8; ++i) {
        rows.x[i] = xs[i];
        rows.y[i] = ys[i];
    }
    rows.y[9] = 0.9;  // a y without an x is left out too
    EXPECT_EQ(TableClipboardText(rows),
              "0\t0\r\n0.05\t0.1\r\n0.1\t0.2\r\n0.2\t0.35\r\n0.3\t0.5\r\n0.5\t0.75\r\n1\t1\r\n");
}

TEST(ClipboardTextTest, NumberTextGetsALeadingZeroOnlyBeforeABarePoint) {
    EXPECT_EQ(ClipboardNumberText(0.05), "0.05");
    // A leading minus sign means the text does not start with a bare point, so no zero is added.
    EXPECT_EQ(ClipboardNumberText(-0.2), "-.2");
    // The exponent form keeps its two-digit exponent and gets no zero.
    EXPECT_EQ(ClipboardNumberText(0.00001), "1E-05");
    // The third is cut at fifteen significant digits.
    EXPECT_EQ(ClipboardNumberText(1.0 / 3), "0.333333333333333");
}

TEST(ClipboardTextTest, CopyOfATableWithoutFullRowsIsEmptyAndCutStillEmptiesIt) {
    VleTable rows;
    rows.x[0] = 0.2;  // y empty
    rows.y[1] = 0.3;  // x empty
    EXPECT_EQ(TableClipboardText(rows), "");

    // The cut empties both half-filled cells even though it copied no text.
    const TableCut cut = CutTable(rows);
    EXPECT_EQ(cut.clipboardText, "");
    EXPECT_EQ(cut.rows.x[0], kEmptyTableValue);
    EXPECT_EQ(cut.rows.y[1], kEmptyTableValue);
}

TEST(ClipboardTextTest, CutGivesTheTextAndAnEmptyTable) {
    const TableCut cut = CutTable(VleTable::StartupTable());
    // The startup table runs from (0, 0) to (1, 1), so the text begins and ends with those rows.
    EXPECT_TRUE(cut.clipboardText.starts_with("0\t0\r\n0.05\t0.0952380952380952\r\n"));
    EXPECT_TRUE(cut.clipboardText.ends_with("0.95\t0.974358974358974\r\n1\t1\r\n"));
    for (int row = 0; row < kVleTableRows; ++row) {
        EXPECT_EQ(cut.rows.x[row], kEmptyTableValue);
        EXPECT_EQ(cut.rows.y[row], kEmptyTableValue);
    }
}

TEST(ClipboardTextTest, CopiedTextPastesBackToTheSameRows) {
    const VleTable startup = VleTable::StartupTable();
    VleTable target;
    target.x[50] = 0.5;  // rows after the pasted ones become empty
    // Fifteen-digit clipboard text brings every startup value back within 1e-15.
    const VleTable pasted = PasteTable(target, TableClipboardText(startup));
    for (int row = 0; row < kVleTableRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_NEAR(pasted.x[row], startup.x[row], 1e-15);
        EXPECT_NEAR(pasted.y[row], startup.y[row], 1e-15);
    }
}

TEST(ClipboardTextTest, PasteWithoutAnyRowLeavesTheTableUnchanged) {
    const VleTable startup = VleTable::StartupTable();
    // Lines without a blank are skipped, so no row is read and the table comes back as it went in.
    const VleTable pasted = PasteTable(startup, "no\r\nblank\r\nhere");
    EXPECT_EQ(pasted.x, startup.x);
    EXPECT_EQ(pasted.y, startup.y);
}

TEST(ClipboardTextTest, PasteOfAWholeTableFileFillsRowsZeroToNinetySix) {
    // Every row full, so the file's rows are told apart by their values.
    VleTable full;
    for (int row = 0; row < kVleTableRows; ++row) {
        full.x[row] = row / 100.0;
        full.y[row] = row / 99.0;
    }
    full.x[5] = kEmptyTableValue;  // a "-1" TAB "-1" row
    full.y[5] = kEmptyTableValue;
    // The tag lines and "[[" hold no blank: skipped, yet counted among the
    // 100 lines read, so only the block's first 97 rows arrive.
    const VleTable pasted = PasteTable(VleTable(), VleFileText(full, "Benceno", "Tolueno"));
    for (int row = 0; row <= 96; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(TableNumberText(pasted.x[row]), TableNumberText(full.x[row]));
        EXPECT_EQ(TableNumberText(pasted.y[row]), TableNumberText(full.y[row]));
    }
    EXPECT_EQ(pasted.x[5], kEmptyTableValue);
    EXPECT_EQ(pasted.y[5], kEmptyTableValue);
    for (int row = 97; row < kVleTableRows; ++row) {
        EXPECT_EQ(pasted.x[row], kEmptyTableValue);
        EXPECT_EQ(pasted.y[row], kEmptyTableValue);
    }
}

TEST(ClipboardTextTest, PastedNumberBeyondADoubleReadsZero) {
    // 1E400 overflows a double and is read as 0 rather than dropping the row; x[1] stays empty
    // because only one line was pasted.
    const VleTable pasted = PasteTable(VleTable(), "0.1\t1E400\r\n");
    EXPECT_EQ(pasted.x[0], 0.1);
    EXPECT_EQ(pasted.y[0], 0.0);
    EXPECT_EQ(pasted.x[1], kEmptyTableValue);
}

}  // namespace
}  // namespace zelkor
