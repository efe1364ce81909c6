#include "core/VleFile.h"

#include <fcntl.h>

#include <cmath>
#include <cstdio>

#include "core/NumberText.h"
#include "core/RegularFile.h"
#include "core/Windows1252.h"

namespace zelkor {

namespace {

constexpr int kMaximumLinesRead = kVleTableRows;  // skipped lines count too

// Replaces every occurrence of `from` by `to`, scanning left to right without
// overlaps, in one pass ("    " with "  " by " " gives "  ").
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    result.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t found = text.find(from, pos);
        if (found == std::string_view::npos) break;
        result.append(text.substr(pos, found - pos));
        result.append(to);
        pos = found + from.size();
    }
    result.append(text.substr(pos));
    return result;
}

std::optional<double> ReadRowValue(std::string_view text) {
    std::string withPoints(TrimBlanks(text));
    for (char& c : withPoints) {
        if (c == ',') c = '.';
    }
    return NumberValue(withPoints);
}

}  // namespace

std::string TableNumberText(double value) {
    std::string text = TrimmedPlainNumberText(value);
    // Near the largest double, 15 digits round up beyond it
    // (1.79769313486232E+308) and would read back as no number, so the row
    // would vanish and a refused table reopen as accepted; 17 digits read
    // back as the value itself.
    if (std::isfinite(value) && !NumberValue(text).has_value()) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.17G", value);
        text = buffer;
    }
    return text;
}

std::string TableBlockText(const VleTable& rows) {
    std::string block = "[[";
    block += kFileLineEnd;
    for (int row = 0; row < kVleTableRows; ++row) {
        block += TableNumberText(rows.x[row]);
        block += '\t';
        block += TableNumberText(rows.y[row]);
        block += kFileLineEnd;
    }
    block += "]]";
    block += kFileLineEnd;
    return block;
}

std::string VleFileText(const VleTable& rows, std::string_view nombreA, std::string_view nombreB) {
    std::string text = "<A=";
    text += nombreA;
    text += '>';
    text += kFileLineEnd;
    text += "<B=";
    text += nombreB;
    text += '>';
    text += kFileLineEnd;
    text += TableBlockText(rows);
    return text;
}

std::optional<std::string> FindTagValue(std::string_view text, std::string_view tag) {
    const std::size_t tagStart = text.find(tag);
    if (tagStart == std::string_view::npos) return std::nullopt;
    const std::size_t valueStart = tagStart + tag.size();
    const std::size_t valueEnd = text.find('>', valueStart);
    if (valueEnd == std::string_view::npos) return std::nullopt;
    return std::string(text.substr(valueStart, valueEnd - valueStart));
}

namespace {

// First `marker` that opens a line of `text` at or after `from`.
std::size_t FindAtLineStart(std::string_view text, std::string_view marker, std::size_t from) {
    for (std::size_t at = text.find(marker, from); at != std::string_view::npos;
         at = text.find(marker, at + 1)) {
        if (at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r') return at;
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<std::string_view> FindTableBlock(std::string_view text) {
    // The writers put "[[" and "]]" on lines of their own after the tags, so
    // a "[[" or "]]" inside a component name cannot stand for the block;
    // text that has no such lines (written by hand) is read from the first
    // "[[" as before.
    std::size_t open = FindAtLineStart(text, "[[", 0);
    if (open == std::string_view::npos) open = text.find("[[");
    if (open == std::string_view::npos) return std::nullopt;
    // Looking for the end only after the start keeps a "]]" inside a
    // component name from hiding a block that follows it.
    const std::size_t blockStart = open + 2;
    std::size_t close = FindAtLineStart(text, "]]", blockStart);
    if (close == std::string_view::npos) close = text.find("]]", blockStart);
    if (close == std::string_view::npos) return std::nullopt;
    return text.substr(blockStart, close - blockStart);
}

std::vector<TableTextRow> ReadTableRows(std::string_view text) {
    std::string_view trimmed = text;
    while (trimmed.starts_with(kFileLineEnd)) trimmed.remove_prefix(kFileLineEnd.size());
    while (trimmed.ends_with(kFileLineEnd)) trimmed.remove_suffix(kFileLineEnd.size());

    std::string normalized = ReplaceAll(trimmed, "\t", " ");
    for (int pass = 0; pass < 3; ++pass) normalized = ReplaceAll(normalized, "  ", " ");
    for (int pass = 0; pass < 3; ++pass) normalized = ReplaceAll(normalized, "\r\n\r\n", "\r\n");
    normalized += kFileLineEnd;

    std::vector<TableTextRow> rows;
    const std::string_view all = normalized;
    std::size_t lineStart = 0;
    for (int linesTaken = 0; linesTaken < kMaximumLinesRead; ++linesTaken) {
        // The appended line end guarantees that every line has one.
        const std::size_t lineEnd = all.find(kFileLineEnd, lineStart);
        const std::string_view line = all.substr(lineStart, lineEnd - lineStart);
        const std::size_t blank = line.find(' ');
        if (blank != std::string_view::npos) {
            rows.push_back(
                {ReadRowValue(line.substr(0, blank)), ReadRowValue(line.substr(blank + 1))});
        }
        lineStart = lineEnd + kFileLineEnd.size();
        if (all.find_first_not_of(' ', lineStart) == std::string_view::npos) break;
    }
    return rows;
}

VleTable TableFromBlock(std::string_view blockText) {
    VleTable table;
    const std::vector<TableTextRow> rows = ReadTableRows(blockText);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        table.x[row] = rows[row].x.value_or(kEmptyTableValue);
        table.y[row] = rows[row].y.value_or(kEmptyTableValue);
    }
    return table;
}

VleFileReading ReadVleText(std::string_view text) {
    VleFileReading reading;
    reading.moreVolatileName = FindTagValue(text, "<A=");
    reading.lessVolatileName = FindTagValue(text, "<B=");
    if (const std::optional<std::string_view> block = FindTableBlock(text)) {
        reading.rows = TableFromBlock(*block);
    }
    return reading;
}

std::optional<std::string> ReadSmallRegularFile(const std::filesystem::path& path,
                                                std::uintmax_t maximumBytes) {
    // A link the user chose is followed, as the system follows it; what it
    // leads to must still be a regular file of sane size, checked on the
    // handle that is then read.
    RegularFileContent content =
        ReadRegularFile(AT_FDCWD, path.c_str(), maximumBytes, LinkAtName::Follow);
    if (content.errorNumber != 0) return std::nullopt;
    return std::move(content.bytes);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    return ReadSmallRegularFile(path).value_or(std::string());
}

VleFileOpening OpenVleFile(const std::filesystem::path& path) {
    VleFileOpening opening;
    opening.reading = ReadVleText(Windows1252ToUtf8(ReadFileBytes(path)));
    if (!opening.reading.rows) {
        opening.error = FileError{FileKind::Table, FileProblem::InvalidFormat, path, 0, {}};
    }
    return opening;
}

}  // namespace zelkor
