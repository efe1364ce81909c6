/*
 * Tests AcceptTable, which takes the working copy of a VLE table's x, y rows and finds its last
 * row. It then checks the rows and either completes them with the end points (0, 0) and (1, 1) or
 * refuses with a reason, the failing row and a Spanish or English message. WorkingCopy builds a
 * table from pairs, and TableRows reads rows back for comparison. The source decides where the
 * table ends. For the editor, rows after an empty x or after the first x of 1 have their x
 * cleared; a project file's rows are left as read. Capacity is 100 rows, counting the end points
 * that would be added.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/TableAcceptance.h"

namespace zelkor {
namespace {

using Rows = std::vector<std::pair<double, double>>;

// A working copy whose rows 0 to n - 1 hold `rows`, every other row empty.
VleTable WorkingCopy(const Rows& rows) {
    // Rows not filled here keep the values of a fresh VleTable, which the tests treat as empty,
    // and lastRow is not set.
    VleTable table;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        table.x[i] = rows[i].first;
        table.y[i] = rows[i].second;
    }
    return table;
}

// Rows 0 to last of a table as pairs.
Rows TableRows(const VleTable& table, int last) {
    Rows rows;
    // last is inclusive, so last = 3 yields four pairs.
    for (int i = 0; i <= last; ++i) rows.emplace_back(table.x[i], table.y[i]);
    return rows;
}

// n rows with x and y strictly increasing inside (0, 1): x from `first`
// upwards in steps of 0.005.
Rows InteriorRows(int n, double first = 0.005) {
    Rows rows;
    for (int i = 0; i < n; ++i) {
        // y = 2x / (1 + x) rises with x and stays between x and 1 for x in (0, 1), so every row
        // passes the range and increase checks. With the default first, 98 rows end at x 0.49 and
        // 99 rows at 0.495.
        const double x = first + 0.005 * i;
        rows.emplace_back(x, 2 * x / (1 + x));
    }
    return rows;
}

TEST(TableAcceptanceTest, CompletesTwoInteriorRowsWithBothEndPoints) {
    // Neither end point is present, so (0, 0) is shifted in as row 0 and (1, 1) is appended,
    // giving lastRow 3.
    const TableAcceptance result =
        AcceptTable(WorkingCopy({{0.1, 0.2}, {0.5, 0.7}}), Language::English);
    ASSERT_EQ(result.outcome, AcceptanceOutcome::Accepted);
    EXPECT_EQ(result.table.lastRow, 3);
    EXPECT_EQ(TableRows(result.table, 3), (Rows{{0, 0}, {0.1, 0.2}, {0.5, 0.7}, {1, 1}}));
    EXPECT_EQ(result.table.x[4], kEmptyTableValue);
    EXPECT_TRUE(result.message.empty());
}

TEST(TableAcceptanceTest, AddsOnlyTheMissingEndPoints) {
    const TableAcceptance single = AcceptTable(WorkingCopy({{0.5, 0.6}}), Language::English);
    ASSERT_EQ(single.outcome, AcceptanceOutcome::Accepted);
    EXPECT_EQ(TableRows(single.table, single.table.lastRow), (Rows{{0, 0}, {0.5, 0.6}, {1, 1}}));

    const TableAcceptance withZero =
        AcceptTable(WorkingCopy({{0, 0}, {0.5, 0.6}}), Language::English);
    ASSERT_EQ(withZero.outcome, AcceptanceOutcome::Accepted);
    EXPECT_EQ(TableRows(withZero.table, withZero.table.lastRow),
              (Rows{{0, 0}, {0.5, 0.6}, {1, 1}}));

    // The startup table passes every check in Spanish and ends at row 20 once accepted.
    const TableAcceptance startup = AcceptTable(VleTable::StartupTable(), Language::Spanish);
    ASSERT_EQ(startup.outcome, AcceptanceOutcome::Accepted);
    EXPECT_EQ(startup.table.lastRow, 20);
}

TEST(TableAcceptanceTest, DropsRowsAfterAnEmptyXAndAfterTheFirstXOfOne) {
    // Row 2 has no x (its y stays); rows 3 and 4 would fail every check.
    VleTable afterEmpty = WorkingCopy({{0.1, 0.2}, {0.5, 0.7}, {-1, 0.8}, {0.3, 5}, {0.9, 0.95}});
    const TableAcceptance first = AcceptTable(afterEmpty, Language::English);
    ASSERT_EQ(first.outcome, AcceptanceOutcome::Accepted);
    // Rows 0 and 1 plus both end points give lastRow 3, and rows 4 and 5 have their x cleared.
    EXPECT_EQ(first.table.lastRow, 3);
    EXPECT_EQ(first.table.x[4], kEmptyTableValue);
    EXPECT_EQ(first.table.x[5], kEmptyTableValue);

    // Rows after the first x of 1 go, and their y values stay as they were.
    const TableAcceptance second = AcceptTable(
        WorkingCopy({{0, 0}, {0.4, 0.6}, {1, 1}, {0.2, 0.3}, {0.7, 0.9}}), Language::English);
    ASSERT_EQ(second.outcome, AcceptanceOutcome::Accepted);
    EXPECT_EQ(second.table.lastRow, 2);
    EXPECT_EQ(second.table.x[3], kEmptyTableValue);
    EXPECT_EQ(second.table.y[3], 0.3);
    EXPECT_EQ(second.table.x[4], kEmptyTableValue);
    EXPECT_EQ(second.table.y[4], 0.9);
}

TEST(TableAcceptanceTest, EmptyFirstRowMeansNoTable) {
    VleTable rows = WorkingCopy({{-1, 0.3}, {0.5, 0.7}});
    // A stale lastRow is reset to -1 when row 0 has no x.
    rows.lastRow = 7;
    const TableAcceptance result = AcceptTable(rows, Language::Spanish);
    EXPECT_EQ(result.outcome, AcceptanceOutcome::Empty);
    EXPECT_TRUE(result.message.empty());
    EXPECT_EQ(result.table.lastRow, -1);
    // Nothing is dropped: the working copy comes back as it was.
    EXPECT_EQ(result.table.x[1], 0.5);
}

struct RefusalCase {
    const char* name;
    Rows rows;
    RefusalReason reason;
    int failedRow;
    const char* spanish;
    const char* english;
};

// Lets gtest print a case by its name instead of dumping its rows.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class TableRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(TableRefusal, GivesTheCheckMessageInBothLanguages) {
    const RefusalCase& c = GetParam();
    const VleTable rows = WorkingCopy(c.rows);
    // The same rows are checked in both languages; reason and failedRow are compared on the
    // Spanish result alone.
    const TableAcceptance spanish = AcceptTable(rows, Language::Spanish);
    const TableAcceptance english = AcceptTable(rows, Language::English);
    ASSERT_EQ(spanish.outcome, AcceptanceOutcome::Refused);
    EXPECT_EQ(spanish.reason, c.reason);
    EXPECT_EQ(spanish.failedRow, c.failedRow);
    EXPECT_EQ(spanish.message, c.spanish);
    ASSERT_EQ(english.outcome, AcceptanceOutcome::Refused);
    EXPECT_EQ(english.message, c.english);
}

constexpr const char* kRangeEsp = "ERROR: Datos fuera del rango [0, 1]";
constexpr const char* kRangeEng = "ERROR: Data out of range [0, 1]";
// English gives kInvalidEng for both the increase and the pure-component checks, while Spanish has
// a message for each.
constexpr const char* kIncreaseEsp = "ERROR: Los valores no son consecutivos";
constexpr const char* kPureEsp =
    "ERROR: Valores incompatibles para disolución pura de un componente";
constexpr const char* kInvalidEng = "ERROR: Invalid data";
constexpr const char* kCapacityEsp =
    "ERROR: La tabla admite como máximo 100 filas, incluidos los puntos (0, 0) y (1, 1)";
constexpr const char* kCapacityEng =
    "ERROR: The table holds at most 100 rows, the end points (0, 0) and (1, 1) included";
constexpr const char* kEndPointsEsp =
    "ERROR: La tabla necesita al menos un punto entre (0, 0) y (1, 1)";
constexpr const char* kEndPointsEng =
    "ERROR: The table needs at least one point between (0, 0) and (1, 1)";

// failedRow counts working-copy rows before any end point is added, and an increase failure names
// the earlier row of the pair, so EqualX and FallingY fail at row 0. An x of 0 needs a y of 0 and
// the reverse, and likewise for 1; the empty y of -1 counts as out of range. A table of end points
// alone fails with failedRow -1.
INSTANTIATE_TEST_SUITE_P(
    Checks, TableRefusal,
    ::testing::Values(
        RefusalCase{
            "EmptyY", {{0.1, -1}, {0.5, 0.7}}, RefusalReason::OutOfRange, 0, kRangeEsp, kRangeEng},
        RefusalCase{"YAboveOne", {{0.1, 1.2}}, RefusalReason::OutOfRange, 0, kRangeEsp, kRangeEng},
        RefusalCase{"NegativeX", {{-0.5, 0.2}}, RefusalReason::OutOfRange, 0, kRangeEsp, kRangeEng},
        RefusalCase{"EqualX",
                    {{0.2, 0.3}, {0.2, 0.4}},
                    RefusalReason::NotIncreasing,
                    0,
                    kIncreaseEsp,
                    kInvalidEng},
        RefusalCase{"FallingY",
                    {{0.2, 0.4}, {0.3, 0.35}},
                    RefusalReason::NotIncreasing,
                    0,
                    kIncreaseEsp,
                    kInvalidEng},
        // Rows are checked in order: row 1's increase fails before row 2's range.
        RefusalCase{"EarlierRowFailsFirst",
                    {{0.2, 0.4}, {0.3, 0.5}, {0.25, 1.5}},
                    RefusalReason::NotIncreasing,
                    1,
                    kIncreaseEsp,
                    kInvalidEng},
        RefusalCase{"ZeroXWithoutZeroY",
                    {{0, 0.1}, {0.5, 0.7}},
                    RefusalReason::PureComponent,
                    0,
                    kPureEsp,
                    kInvalidEng},
        RefusalCase{"ZeroYWithoutZeroX",
                    {{0.1, 0}, {0.5, 0.7}},
                    RefusalReason::PureComponent,
                    0,
                    kPureEsp,
                    kInvalidEng},
        RefusalCase{"OneYWithoutOneX",
                    {{0.1, 0.2}, {0.9, 1}},
                    RefusalReason::PureComponent,
                    1,
                    kPureEsp,
                    kInvalidEng},
        RefusalCase{"OneXWithoutOneY",
                    {{0.1, 0.2}, {1, 0.9}},
                    RefusalReason::PureComponent,
                    1,
                    kPureEsp,
                    kInvalidEng},
        RefusalCase{"OnlyZeroZero",
                    {{0, 0}},
                    RefusalReason::EndPointsOnly,
                    -1,
                    kEndPointsEsp,
                    kEndPointsEng},
        RefusalCase{
            "OnlyOneOne", {{1, 1}}, RefusalReason::EndPointsOnly, -1, kEndPointsEsp, kEndPointsEng},
        RefusalCase{"BothEndPoints",
                    {{0, 0}, {1, 1}},
                    RefusalReason::EndPointsOnly,
                    -1,
                    kEndPointsEsp,
                    kEndPointsEng}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableAcceptanceTest, RefusedTableKeepsTheEditorsDroppedRows) {
    // A refused OK leaves the working copy as the drop left it: the x after
    // the last row is already empty, but nothing is completed.
    const TableAcceptance result = AcceptTable(
        WorkingCopy({{0.2, 0.1}, {0.1, 0.3}, {-1, 0.5}, {0.6, 0.8}}), Language::English);
    ASSERT_EQ(result.outcome, AcceptanceOutcome::Refused);
    // Row 0 is still (0.2, 0.1), which shows no (0, 0) was shifted in.
    EXPECT_EQ(TableRows(result.table, 1), (Rows{{0.2, 0.1}, {0.1, 0.3}}));
    EXPECT_EQ(result.table.x[3], kEmptyTableValue);
    EXPECT_EQ(result.table.y[3], 0.8);
}

struct CapacityCase {
    const char* name;
    Rows rows;
    bool accepted;
    int lastRow;  // when accepted
};

// Rows with room for the end points as the capacity rule counts them.
Rows FullFromZeroToOne() {
    // 1 + 98 + 1 = 100 rows, with interior x from 0.005 to 0.49.
    Rows rows{{0, 0}};
    const Rows interior = InteriorRows(98);
    rows.insert(rows.end(), interior.begin(), interior.end());
    rows.emplace_back(1, 1);
    return rows;  // 100 rows
}

Rows FullEndingAtOne() {
    // 99 interior rows plus (1, 1); adding (0, 0) would make 101 rows.
    Rows rows = InteriorRows(99);
    rows.emplace_back(1, 1);
    return rows;  // 100 rows, first x above 0
}

Rows NinetyNineFromZero() {
    // 99 rows, so appending (1, 1) makes exactly 100.
    Rows rows{{0, 0}};
    const Rows interior = InteriorRows(98);
    rows.insert(rows.end(), interior.begin(), interior.end());
    return rows;  // 99 rows, last x below 1
}

Rows FullWithoutOne() {
    // 1 + 99 = 100 rows, so adding (1, 1) would make 101.
    Rows rows{{0, 0}};
    const Rows interior = InteriorRows(99);
    rows.insert(rows.end(), interior.begin(), interior.end());
    return rows;  // 100 rows, no x of 1
}

void PrintTo(const CapacityCase& c, std::ostream* out) { *out << c.name; }

class TableCapacity : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(TableCapacity, CountsTheEndPointsItWouldAdd) {
    const CapacityCase& c = GetParam();
    const TableAcceptance result = AcceptTable(WorkingCopy(c.rows), Language::English);
    if (c.accepted) {
        ASSERT_EQ(result.outcome, AcceptanceOutcome::Accepted) << result.message;
        EXPECT_EQ(result.table.lastRow, c.lastRow);
        // An accepted table starts at x 0 and ends at (1, 1) in row lastRow.
        EXPECT_EQ(result.table.x[0], 0.0);
        EXPECT_EQ(result.table.x[c.lastRow], 1.0);
        EXPECT_EQ(result.table.y[c.lastRow], 1.0);
    } else {
        ASSERT_EQ(result.outcome, AcceptanceOutcome::Refused);
        EXPECT_EQ(result.reason, RefusalReason::Capacity);
        EXPECT_EQ(result.message, kCapacityEng);
        EXPECT_EQ(AcceptTable(WorkingCopy(c.rows), Language::Spanish).message, kCapacityEsp);
    }
}

// Two tables pass because both end points are already in, or the one missing end point fits as row
// 100. The other two would need an end point beyond the hundredth row and are refused.
INSTANTIATE_TEST_SUITE_P(
    HundredRows, TableCapacity,
    ::testing::Values(CapacityCase{"FullFromZeroToOneAccepted", FullFromZeroToOne(), true, 99},
                      CapacityCase{"FullStartingAboveZeroRefused", FullEndingAtOne(), false, 0},
                      CapacityCase{"NinetyNineFromZeroGetsOneOneAsRowHundred", NinetyNineFromZero(),
                                   true, 99},
                      CapacityCase{"FullWithoutOneRefused", FullWithoutOne(), false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableAcceptanceTest, ProjectFileKeepsRowsAfterAnXOfOneInTheTable) {
    // The editor would drop the row after (1, 1); a project file's table
    // fails the checks with it.
    const VleTable rows = WorkingCopy({{0, 0}, {0.4, 0.6}, {1, 1}, {0.7, 0.9}});
    EXPECT_EQ(FindLastRow(rows, TableSource::Editor), 2);
    EXPECT_EQ(FindLastRow(rows, TableSource::ProjectFile), 3);
    const TableAcceptance result = AcceptTable(rows, Language::Spanish, TableSource::ProjectFile);
    ASSERT_EQ(result.outcome, AcceptanceOutcome::Refused);
    // The project file keeps (0.7, 0.9) as row 3. It must rise above (1, 1) and does not, so the
    // check fails at row 2.
    EXPECT_EQ(result.reason, RefusalReason::NotIncreasing);
    EXPECT_EQ(result.failedRow, 2);
}

TEST(TableAcceptanceTest, ProjectFileLeavesRowsAfterTheTableAsRead) {
    VleTable rows = WorkingCopy({{0.5, 0.6}, {-1, -1}, {0.2, 0.3}, {0.4, 0.5}});
    // The empty x in row 1 ends a project file's table at row 0, even though rows 2 and 3 hold
    // values.
    EXPECT_EQ(FindLastRow(rows, TableSource::ProjectFile), 0);
    const TableAcceptance result = AcceptTable(rows, Language::English, TableSource::ProjectFile);
    ASSERT_EQ(result.outcome, AcceptanceOutcome::Accepted);
    // Completion writes (0, 0), (0.5, 0.6) and (1, 1) over rows 0 to 2, overwriting the file's
    // (0.2, 0.3) in row 2.
    EXPECT_EQ(TableRows(result.table, 2), (Rows{{0, 0}, {0.5, 0.6}, {1, 1}}));
    EXPECT_EQ(result.table.x[3], 0.4);  // not cleared, unlike the editor
}

TEST(TableAcceptanceTest, FullTableWithoutEmptyRowEndsAtRowNinetyNine) {
    // With no empty x in all 100 rows, both sources end the table at the last index, 99.
    const VleTable rows = WorkingCopy(FullWithoutOne());
    EXPECT_EQ(FindLastRow(rows, TableSource::Editor), 99);
    EXPECT_EQ(FindLastRow(rows, TableSource::ProjectFile), 99);
}

}  // namespace
}  // namespace zelkor
