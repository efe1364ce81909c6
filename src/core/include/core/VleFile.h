// The `.vle` VLE table file and the table block that project files share:
// writing the file byte for byte, reading its name tags and block, the
// row-reading rules, and reading a document file of sane size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileMessages.h"
#include "core/Language.h"
#include "core/VleTable.h"

namespace zelkor {

// Line end of every table and project file line.
inline constexpr std::string_view kFileLineEnd = "\r\n";

// ---- Writing -------------------------------------------------------------

// Number text of a table value in a file: PlainNumberText without its leading
// blank (".05", "1", "-1", "1E-05").
std::string TableNumberText(double value);

// The table block, UTF-8 (plain ASCII): "[[", one line per row 0 to 99 (x text,
// TAB, y text; an empty value is "-1"), "]]"; every line ends with CR LF.
std::string TableBlockText(const VleTable& rows);

// The whole `.vle` file as UTF-8 text: "<A=" nombreA ">", "<B=" nombreB ">",
// then the table block; 104 lines, each ending with CR LF.
std::string VleFileText(const VleTable& rows, std::string_view nombreA, std::string_view nombreB);

// ---- Reading -------------------------------------------------------------

// Value of the tag `tag` ("<A=", "<ZF=") in `text`: the text between its first
// occurrence and the first ">" after it, unchanged. nullopt when the tag is
// missing or no ">" follows it.
std::optional<std::string> FindTagValue(std::string_view text, std::string_view tag);

// The table block text: what lies between the end of the first "[[" that
// opens a line and the first "]]" after it that opens a line; text without
// such lines falls back to the first "[[" and the first "]]" after it. nullopt when the text holds
// no "[[", or no "]]" follows it (invalid format).
std::optional<std::string_view> FindTableBlock(std::string_view text);

// One row read from table text; nullopt for a number beyond the range of a
// double, which each caller turns into its own value.
struct TableTextRow {
    std::optional<double> x;  // liquid mole fraction as read
    std::optional<double> y;  // vapour mole fraction as read
};

// The row-reading rules: leading and trailing CR LF pairs removed, TABs made
// blanks, runs of blanks and of CR LF shortened, then at most 100 lines taken
// (skipped lines included); a line without a blank is skipped, any other is
// split at its first blank into an x and a y text (comma or point, a text
// without a number reads 0). Used for `.vle` and `.mct` blocks and for pasted
// text. Gives at most 100 rows.
std::vector<TableTextRow> ReadTableRows(std::string_view text);

// A full set of 100 rows from a file's block text: every value empty, then
// rows 0, 1, 2 ... filled by the row-reading rules. A number beyond the range
// of a double stays empty (-1). lastRow is -1.
VleTable TableFromBlock(std::string_view blockText);

// What a `.vle` or `.mct` file gives the table editor.
struct VleFileReading {
    // Names from "<A=" and "<B="; nullopt leaves the editor's name unchanged.
    // They are taken even when the file holds no block.
    std::optional<std::string> moreVolatileName;  // NombreA
    std::optional<std::string> lessVolatileName;  // NombreB
    // All 100 rows read from the block; nullopt when there is no block
    // (invalid format: the working copy's rows stay untouched).
    std::optional<VleTable> rows;
};

// Reads the names and the block from a file's text (UTF-8). Every other line
// of a project file is ignored.
VleFileReading ReadVleText(std::string_view text);

// ---- Files on disk -------------------------------------------------------

// The most bytes a table or project file can sensibly hold (100 rows and a
// few tags are about 4 kB).
inline constexpr std::uintmax_t kMostDocumentBytes = 1024 * 1024;

// Whole file as bytes, when it is a regular file (a link to one counts) of at
// most `maximumBytes`; nullopt for anything else or a failed read. The file
// is opened once and checked and read through that handle (RegularFile.h).
std::optional<std::string> ReadSmallRegularFile(const std::filesystem::path& path,
                                                std::uintmax_t maximumBytes = kMostDocumentBytes);

// Whole file as bytes; a file that ReadSmallRegularFile refuses gives an empty text.
std::string ReadFileBytes(const std::filesystem::path& path);

// Opens a `.vle` or `.mct` file for the table editor. An unreadable file
// reads as an empty text and so as holding no block.
struct VleFileOpening {
    VleFileReading reading;
    std::optional<FileError> error;  // InvalidFormat when reading.rows is missing
};
VleFileOpening OpenVleFile(const std::filesystem::path& path);

}  // namespace zelkor
