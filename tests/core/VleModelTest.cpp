/*
 * Tests the equilibrium model. LookupIndex maps a mole fraction to one of 1001 grid slots.
 * BuildLookupTables fills yAtX and xAtY from an accepted VleTable, holding one relative volatility
 * over each interval between rows. EquilibriumModel then answers Y or X either from those tables
 * or from a fixed volatility. FailureRecord keeps the last arithmetic failure and lets a failed
 * result leave its target untouched.
 */
#include <gtest/gtest.h>

#include "core/VleModel.h"
#include "support/TableRows.h"

namespace zelkor {
namespace {

VleTable Accepted(std::initializer_list<std::pair<double, double>> rows) {
    VleTable table = testing::TableOf(rows);
    // lastRow marks the last accepted row, and rows past it are not used in the build.
    table.lastRow = static_cast<int>(rows.size()) - 1;
    return table;
}

TEST(LookupIndex, RoundsHalvesToEvenAndRefusesOutsideTheTable) {
    EXPECT_EQ(LookupIndex(0.0005), 0);  // 0.5 -> 0
    EXPECT_EQ(LookupIndex(0.0015), 2);  // 1.5 -> 2
    EXPECT_EQ(LookupIndex(0.46), 460);
    EXPECT_EQ(LookupIndex(1.0), 1000);
    // A value within half a slot outside 0 to 1 still rounds to slot 0 or 1000; one beyond that
    // has no index.
    EXPECT_EQ(LookupIndex(-0.0004), 0);
    EXPECT_EQ(LookupIndex(1.0006), std::nullopt);
    EXPECT_EQ(LookupIndex(-0.0006), std::nullopt);
}

TEST(LookupTables, StartupTableReproducesRelativeVolatilityTwo) {
    VleTable table = VleTable::StartupTable();
    // With lastRow at 20 the build covers the whole start-up table. Volatility 2 throughout means
    // yAtX = 2v/(1+v) and xAtY = v/(2-v); for example v = 0.5 gives 2/3 and 1/3.
    table.lastRow = 20;
    LookupTables lookup;
    ASSERT_FALSE(BuildLookupTables(table, lookup).faulted);
    for (int i = 0; i <= 1000; ++i) {
        const double v = i / 1000.0;
        EXPECT_NEAR(lookup.yAtX[i], 2 * v / (1 + v), 1e-12) << i;
        EXPECT_NEAR(lookup.xAtY[i], v / (2 - v), 1e-12) << i;
    }
}

TEST(LookupTables, ThreePointTableBorrowsTheMiddleVolatilityAtBothEnds) {
    LookupTables lookup;
    ASSERT_FALSE(BuildLookupTables(Accepted({{0, 0}, {0.5, 0.7}, {1, 1}}), lookup).faulted);
    // The middle point gives alpha = 0.7(1-0.5)/(0.5(1-0.7)) = 0.35/0.15 = 7/3. The end intervals
    // reuse it, so every listed slot follows one curve.
    const double alpha = 7.0 / 3.0;
    for (int i : {0, 100, 250, 500, 750, 1000}) {
        const double x = i / 1000.0;
        EXPECT_NEAR(lookup.yAtX[i], alpha * x / (1 + (alpha - 1) * x), 1e-12) << i;
    }
    EXPECT_DOUBLE_EQ(lookup.yAtX[500], 0.7);
}

TEST(LookupTables, LaterIntervalWinsAtASharedIndex) {
    // 0.3001 and 0.3004 both round to index 300, so three intervals write it;
    // the last one, from 0.3004 to 1 with the volatility of (0.3004, 0.46)
    // throughout, stands.
    const VleTable table = Accepted({{0, 0}, {0.3001, 0.45}, {0.3004, 0.46}, {1, 1}});
    LookupTables lookup;
    ASSERT_FALSE(BuildLookupTables(table, lookup).faulted);
    const double a = 0.46 * (1 - 0.3004) / (0.3004 * (1 - 0.46));
    const double x = 0.3;
    EXPECT_DOUBLE_EQ(lookup.yAtX[300], x * a / (x * (a - 1) + 1));
}

TEST(LookupTables, EndPointsAloneFaultWithoutTouchingEarlierEntries) {
    LookupTables lookup;
    lookup.yAtX[500] = 0.25;
    // With only the end points no interval yields a volatility, so the build faults at interval 0
    // and writes nothing. The preset 0.25 stays, and xAtY keeps its initial zero.
    const LookupBuildResult result = BuildLookupTables(Accepted({{0, 0}, {1, 1}}), lookup);
    EXPECT_TRUE(result.faulted);
    EXPECT_EQ(result.faultInterval, 0);
    EXPECT_EQ(lookup.yAtX[500], 0.25);
    EXPECT_EQ(lookup.xAtY[500], 0);
}

TEST(EquilibriumModel, TableLookupOutsideTheTableRecordsCodeNine) {
    LookupTables lookup;
    // The table model has no slot for 1.2, so X returns NaN and records kSubscriptOutOfRange with
    // that description.
    const EquilibriumModel model = EquilibriumModel::Table(lookup, 2);
    FailureRecord failures;
    EXPECT_TRUE(std::isnan(model.X(1.2, failures)));
    EXPECT_EQ(failures.Code(), FailureRecord::kSubscriptOutOfRange);
    EXPECT_EQ(failures.Description(), "Subscript out of range");
}

TEST(EquilibriumModel, RelativeVolatilityAndItsInverse) {
    const EquilibriumModel model = EquilibriumModel::RelativeVolatility(2);
    FailureRecord failures;
    // Y = 2·0.5/(1+0.5) = 2/3, and X maps 2/3 back to 0.5 with no failure recorded.
    EXPECT_DOUBLE_EQ(model.Y(0.5, failures), 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(model.X(2.0 / 3.0, failures), 0.5);
    EXPECT_FALSE(failures.HasFailure());
}

TEST(FailureRecord, RecordsTheLastFailureAndSkipsTheFailedStatement) {
    FailureRecord failures;
    double target = 7;
    // Assign writes only a successful result, so target stays 7. Each failure replaces the
    // recorded code: 1/0 gives kDivisionByZero, while 0/0 and 1e300·1e300 both give kOverflow.
    FailureRecord::Assign(target, failures.Divide(1, 0));
    EXPECT_EQ(target, 7);
    EXPECT_EQ(failures.Code(), FailureRecord::kDivisionByZero);
    FailureRecord::Assign(target, failures.Divide(0, 0));
    EXPECT_EQ(failures.Code(), FailureRecord::kOverflow);
    FailureRecord::Assign(target, failures.Multiply(1e300, 1e300));
    EXPECT_EQ(failures.Code(), FailureRecord::kOverflow);
    EXPECT_EQ(target, 7);
}

}  // namespace
}  // namespace zelkor
