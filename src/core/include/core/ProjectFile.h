// The `.mct` project file: the two component names, the seven input texts,
// the VLE option and the shared table. The writer produces the file's text
// line for line; the reader takes what it finds and accepts the table by the
// table editor's rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Language.h"
#include "core/TableAcceptance.h"
#include "core/VleTable.h"

namespace zelkor {

// What a project holds: box texts as the user sees them (UTF-8).
struct ProjectContents {
    std::string moreVolatileName;      // Text16, "<A="
    std::string lessVolatileName;      // Text17, "<B="
    std::string alpha;                 // Text1, "<ALPHA="
    std::string q;                     // Text2, "<Q="
    std::string feed;                  // Text3, zF, "<ZF="
    std::string distillate;            // Text4, xD, "<XD="
    std::string bottoms;               // Text5, xB, "<XB="
    std::string reflux;                // Text6, R, "<R="
    std::string efficiency;            // Text15, E, "<E="
    bool tableOptionSelected = false;  // the table option (OptTAB) rather than relative volatility
    VleTable table;                    // all 100 rows of the shared table
};

// The whole file as UTF-8 text: the nine tag lines with the trimmed texts,
// "<VLE=ALPHA>" or "<VLE=TABLE>", then the table block; 112 lines, each
// ending with CR LF.
std::string ProjectFileText(const ProjectContents& contents);

// What the reader found in a project file's text. Tag values are taken
// unchanged (not trimmed); nullopt leaves the box as it is.
struct ProjectReading {
    std::optional<std::string> moreVolatileName;
    std::optional<std::string> lessVolatileName;
    std::optional<std::string> alpha;
    std::optional<std::string> q;
    std::optional<std::string> feed;
    std::optional<std::string> distillate;
    std::optional<std::string> bottoms;
    std::optional<std::string> reflux;
    std::optional<std::string> efficiency;
    bool tableModeWanted = false;  // "<VLE=TABLE" stands anywhere in the text
    bool blockFound = false;       // false: the file is refused as an invalid format
    // The block's table once accepted (Accepted: completed, lastRow set;
    // Empty: no table, lastRow -1; Refused: `message` says why and nothing
    // of the table may be used). Meaningful only when blockFound.
    TableAcceptance acceptance;
};

// Reads a project file's text (UTF-8); refusal messages in `language`.
ProjectReading ReadProjectText(std::string_view text, Language language);

// "¿Desea guardar el documento <name>?" / "Do you want to save changes to
// <name>?"; empty for a language that is neither.
std::string SaveQuestion(std::string_view currentFile, Language language);

}  // namespace zelkor
