/*
 * Checks a table of (x, y) rows and completes it with the end points (0, 0) and (1, 1).
 * AcceptTable finds the last row with FindLastRow, and for editor tables clears x after it.
 * CheckRows then tests each row in order. A table that passes gets the missing end points, unless
 * that would overflow the table or leave only the two end points. Every refusal goes through
 * Refusal, which returns the reason, the failing row, a Spanish or English message and the table
 * as it was checked.
 */
#include "core/TableAcceptance.h"

namespace zelkor {

namespace {

struct BilingualText {
    const char* spanish;
    const char* english;
};

constexpr BilingualText kOutOfRangeText = {"ERROR: Datos fuera del rango [0, 1]",
                                           "ERROR: Data out of range [0, 1]"};
constexpr BilingualText kNotIncreasingText = {"ERROR: Los valores no son consecutivos",
                                              "ERROR: Invalid data"};
constexpr BilingualText kPureComponentText = {
    "ERROR: Valores incompatibles para disolución pura de un componente", "ERROR: Invalid data"};
constexpr BilingualText kCapacityText = {
    "ERROR: La tabla admite como máximo 100 filas, incluidos los puntos (0, 0) y (1, 1)",
    "ERROR: The table holds at most 100 rows, the end points (0, 0) and (1, 1) included"};
constexpr BilingualText kEndPointsOnlyText = {
    "ERROR: La tabla necesita al menos un punto entre (0, 0) y (1, 1)",
    "ERROR: The table needs at least one point between (0, 0) and (1, 1)"};

// Spanish picks the Spanish text; every other language gets the English one.
std::string TextIn(const BilingualText& text, Language language) {
    return language == Language::Spanish ? text.spanish : text.english;
}

bool InUnitRange(double value) {
    // Written so that a NaN fails as well.
    return value >= 0.0 && value <= 1.0;
}

// The first failing check of rows 0 to last, in row order and, per row, in the
// order range, strict increase, pure components.
RefusalReason CheckRows(const VleTable& rows, int last, int& failedRow) {
    // failedRow is set before the checks, so any early return reports row k; it is reset to -1
    // only when every row passes.
    for (int k = 0; k <= last; ++k) {
        const double x = rows.x[k];
        const double y = rows.y[k];
        failedRow = k;
        if (!InUnitRange(x) || !InUnitRange(y)) return RefusalReason::OutOfRange;
        // The last row has no successor to compare with. Each step must raise both x and y: rows
        // (0.2, 0.3) then (0.2, 0.4) fail at row 0.
        if (k < last && !(x < rows.x[k + 1] && y < rows.y[k + 1])) {
            return RefusalReason::NotIncreasing;
        }
        // An end value must appear in both columns: (0, 0.1) or (1, 0.9) is refused, while (0, 0)
        // and (1, 1) pass.
        if ((x == 0.0) != (y == 0.0) || (x == 1.0) != (y == 1.0)) {
            return RefusalReason::PureComponent;
        }
    }
    failedRow = -1;
    return RefusalReason::None;
}

TableAcceptance Refusal(const VleTable& rows, RefusalReason reason, int failedRow,
                        Language language) {
    TableAcceptance result;
    result.outcome = AcceptanceOutcome::Refused;
    result.table = rows;
    result.reason = reason;
    result.failedRow = failedRow;
    switch (reason) {
        case RefusalReason::OutOfRange:
            result.message = TextIn(kOutOfRangeText, language);
            break;
        case RefusalReason::NotIncreasing:
            result.message = TextIn(kNotIncreasingText, language);
            break;
        case RefusalReason::PureComponent:
            result.message = TextIn(kPureComponentText, language);
            break;
        case RefusalReason::Capacity:
            result.message = TextIn(kCapacityText, language);
            break;
        case RefusalReason::EndPointsOnly:
            result.message = TextIn(kEndPointsOnlyText, language);
            break;
        // None gets no message; callers only pass real reasons here.
        case RefusalReason::None:
            break;
    }
    return result;
}

}  // namespace

// The first empty x ends the table, so an empty row 0 gives -1. Editor tables also end at the
// first x of exactly 1.0. A table with no empty x runs to the final row.
int FindLastRow(const VleTable& rows, TableSource source) {
    for (int row = 0; row < kVleTableRows; ++row) {
        if (rows.x[row] == kEmptyTableValue) return row - 1;
        if (source == TableSource::Editor && rows.x[row] == 1.0) return row;
    }
    return kVleTableRows - 1;
}

TableAcceptance AcceptTable(const VleTable& rows, Language language, TableSource source) {
    VleTable table = rows;
    const int last = FindLastRow(table, source);

    // An empty table is neither accepted nor refused, and it carries no message.
    if (last < 0) {
        TableAcceptance result;
        result.outcome = AcceptanceOutcome::Empty;
        result.table = table;
        result.table.lastRow = -1;
        return result;
    }

    if (source == TableSource::Editor) {
        // Rows after the last are dropped; their y stays as it was.
        for (int row = last + 1; row < kVleTableRows; ++row) table.x[row] = kEmptyTableValue;
    }

    int failedRow = -1;
    const RefusalReason failedCheck = CheckRows(table, last, failedRow);
    if (failedCheck != RefusalReason::None) {
        return Refusal(table, failedCheck, failedRow, language);
    }

    // Example: last 3, x[0] 0.1, x[3] 0.9 gives completedLast 5. The check below keeps row
    // completedLast inside the table.
    const bool appendsOneOne = table.x[last] != 1.0;  // (1, 1) goes after the last row
    const bool prependsZeroZero = table.x[0] != 0.0;  // (0, 0) goes before row 0
    const int completedLast = last + (appendsOneOne ? 1 : 0) + (prependsZeroZero ? 1 : 0);
    if (completedLast >= kVleTableRows) {
        return Refusal(table, RefusalReason::Capacity, -1, language);
    }
    // A completed table of two rows is (0, 0), (1, 1) alone: its local relative
    // volatility is 0/0 at both ends, so the lookup tables cannot give it a curve.
    if (completedLast == 1) return Refusal(table, RefusalReason::EndPointsOnly, -1, language);

    int newLast = last;
    // (1, 1) is appended before the shift so that the shift moves it too. The loop copies from the
    // end backwards, so no row is overwritten before it is copied.
    if (appendsOneOne) {
        ++newLast;
        table.x[newLast] = 1.0;
        table.y[newLast] = 1.0;
    }
    if (prependsZeroZero) {
        for (int row = newLast; row >= 0; --row) {
            table.x[row + 1] = table.x[row];
            table.y[row + 1] = table.y[row];
        }
        ++newLast;
        table.x[0] = 0.0;
        table.y[0] = 0.0;
    }
    table.lastRow = newLast;

    TableAcceptance result;
    result.outcome = AcceptanceOutcome::Accepted;
    result.table = table;
    return result;
}

}  // namespace zelkor
