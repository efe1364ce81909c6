// The table editor's clipboard exchange: the text that Copy and Cut put on
// the clipboard and the rows that Paste takes from it.
#pragma once

#include <string>
#include <string_view>

#include "core/VleTable.h"

namespace zelkor {

// Number text of a table value on the clipboard: the file's number text with
// a "0" before a leading point (".05" becomes "0.05"; "-.2" stays).
std::string ClipboardNumberText(double value);

// Clipboard text of the working copy: one line "x TAB y CR LF" for each row
// whose x and y are both filled, in row order; half-filled and empty rows are
// left out. Empty when no row is full: the clipboard then keeps what it held.
std::string TableClipboardText(const VleTable& rows);

// Cut: the clipboard text of the working copy and the emptied working copy.
// The table is emptied also when there is nothing to copy.
struct TableCut {
    std::string clipboardText;  // empty: leave the clipboard as it is
    VleTable rows;              // every x and y empty
};
TableCut CutTable(const VleTable& rows);

// Paste: the working copy after pasting `clipboardText` (UTF-8) by the
// row-reading rules; no tags or brackets are looked for. When n rows are
// read, rows 0 to n - 1 take them and the others become empty; when none is
// read the working copy comes back unchanged. A number beyond the range of a
// double pastes as 0.
VleTable PasteTable(const VleTable& rows, std::string_view clipboardText);

}  // namespace zelkor
