// Acceptance of an x-y equilibrium table: finds its last row, checks the rows,
// applies the 100-row capacity and completes the table with (0, 0) and (1, 1).
// Shared by the table editor's OK and the project file reader.
#pragma once

#include <string>
#include <string_view>

#include "core/Language.h"
#include "core/VleTable.h"

namespace zelkor {

// Where a table's last row is, which differs between its two sources.
enum class TableSource {
    // The table editor: the first empty x ends the table before it, the first
    // x equal to 1 ends it with it; the x of every row after the last is
    // emptied (those rows are dropped without notice).
    Editor,
    // The project file: only the first empty x ends the table, so rows after
    // an x of 1 stay in the table and fail the checks; rows after the last
    // are kept as read.
    ProjectFile,
};

enum class AcceptanceOutcome {
    Accepted,  // `table` is the completed table, lastRow its last row
    Empty,     // row 0 has no x: there is no table (lastRow = -1)
    Refused,   // `message` says why; nothing may be written back
};

// Why a table was refused.
enum class RefusalReason {
    None,
    OutOfRange,     // an x or y outside [0, 1] (an empty y included)
    NotIncreasing,  // x or y does not increase strictly to the next row
    PureComponent,  // x = 0 without y = 0, x = 1 without y = 1, or the reverse
    Capacity,       // more than 100 rows once (0, 0) and (1, 1) are added
    EndPointsOnly,  // only (0, 0) and (1, 1) would remain: no curve can be built
};

// What became of a table on acceptance.
struct TableAcceptance {
    AcceptanceOutcome outcome = AcceptanceOutcome::Empty;
    // All 100 rows. Accepted: the completed table with lastRow set.
    // Empty: the rows as given, lastRow = -1. Refused: the rows as the
    // editor keeps them after a refused OK (for Editor the x of every row
    // after the last is already emptied), lastRow as given.
    VleTable table;
    RefusalReason reason = RefusalReason::None;
    // Refused: the error message box text in the requested language.
    std::string message;
    // Refused by a row check: the row (0-based) that failed; -1 otherwise.
    // The editor names no row and keeps the focus where it is.
    int failedRow = -1;
};

// Index of the table's last row, -1 when row 0 has no x.
int FindLastRow(const VleTable& rows, TableSource source);

// Applies the acceptance rules to all 100 rows of `rows` (its lastRow
// is ignored). The messages are Spanish for Language::Spanish, English for
// any other language.
TableAcceptance AcceptTable(const VleTable& rows, Language language,
                            TableSource source = TableSource::Editor);

}  // namespace zelkor
