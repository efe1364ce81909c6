/*
 * Converts a VLE table to and from tab-separated clipboard text, one "x<TAB>y" row per line:
 * cutting copies the filled rows out as text, and pasting reads rows from text into a new table,
 * in order from its first row.
 */
#include "core/ClipboardText.h"

#include <vector>

#include "core/NumberText.h"
#include "core/VleFile.h"

namespace zelkor {

std::string ClipboardNumberText(double value) { return LeadingZeroNumberText(value); }

std::string TableClipboardText(const VleTable& rows) {
    std::string text;
    for (int row = 0; row < kVleTableRows; ++row) {
        const double x = rows.x[row];
        const double y = rows.y[row];
        // A row with either cell at kEmptyTableValue is left out, so pasting the text back closes
        // up such gaps.
        if (x == kEmptyTableValue || y == kEmptyTableValue) continue;
        text += ClipboardNumberText(x);
        text += '\t';
        text += ClipboardNumberText(y);
        text += kFileLineEnd;
    }
    return text;
}

TableCut CutTable(const VleTable& rows) {
    TableCut cut;
    cut.clipboardText = TableClipboardText(rows);
    // The cut table keeps only lastRow; its cells stay at a default VleTable's values.
    cut.rows.lastRow = rows.lastRow;
    return cut;
}

VleTable PasteTable(const VleTable& rows, std::string_view clipboardText) {
    const std::vector<TableTextRow> pasted = ReadTableRows(clipboardText);
    // Text without a readable row leaves the table as it was.
    if (pasted.empty()) return rows;
    VleTable result;
    result.lastRow = rows.lastRow;
    for (std::size_t row = 0; row < pasted.size(); ++row) {
        // A cell that could not be read becomes 0.
        result.x[row] = pasted[row].x.value_or(0.0);
        result.y[row] = pasted[row].y.value_or(0.0);
    }
    return result;
}

}  // namespace zelkor
