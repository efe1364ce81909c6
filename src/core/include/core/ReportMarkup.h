// The worked-solution document (`.lmq`) and its mark-up, read into a small
// model that the report viewer lays out: runs of text with their style, line
// breaks, column stops, exponents, fractions, two-equation systems and
// pictures. Reading never fails on malformed mark-up: what is not a token is
// shown as the text it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Language.h"

namespace zelkor {

// What one piece of laid-out mark-up is.
enum class MarkupKind {
    Text,            // `text` in the style of the flags
    LineBreak,       // "&LF"
    ColumnStop,      // "&SP=" n ":": what follows starts at `column`
    Exponent,        // "&E": the power of ten `text` ("-5", "+15", "5")
    Fraction,        // "#COC(": `first` over `second`
    EquationSystem,  // "#NES(": equation `first` above equation `second`
    Picture,         // "#IMG(": the file `text` in the document's folder
};

struct MarkupItem {
    MarkupKind kind = MarkupKind::Text;
    std::string text;  // UTF-8: the run's text, the exponent or the picture's file name
    bool bold = false;
    bool italic = false;
    bool subscript = false;          // a one-character subscript ("_F")
    int column = 0;                  // ColumnStop: column, counted from 0
    int widthMillimetres = 0;        // Picture: shown width (mm)
    int heightMillimetres = 0;       // Picture: shown height (mm)
    std::vector<MarkupItem> first;   // numerator, or the upper equation
    std::vector<MarkupItem> second;  // denominator, or the lower equation

    bool operator==(const MarkupItem&) const = default;
};

using MarkupText = std::vector<MarkupItem>;

// The four texts of a worked-solution document with its decimal separator.
struct ReportDocument {
    std::string decimalSeparator = ".";  // UTF-8, what "&." shows
    MarkupText statement;                // "#ENU(" block
    MarkupText answers;                  // "#SOL(" block
    MarkupText shortSolution;            // "#RS1(" block
    MarkupText detailedSolution;         // "#RS2(" block
};

// Largest column a column stop keeps; larger numbers are cut to it so a
// damaged "&SP=" cannot push text out of any sane page.
inline constexpr int kMaxMarkupColumn = 400;
// Largest side of a picture (mm) a picture token keeps.
inline constexpr int kMaxPictureMillimetres = 1000;
// Fractions and systems nest at most this deep (the report writes none
// inside another); an opener deeper than that is shown as text. Nested
// layouts cost time that grows fast with their depth.
inline constexpr int kMaxMarkupNesting = 3;

// The model of one mark-up text given as Windows-1252 bytes. `decimalSeparator`
// (UTF-8) is what each "&." becomes. Bold and italic switch on and off in
// reading order; a fraction or system is a group: its parts start in the
// style in force before it, and the text after it goes on in that style.
MarkupText ParseMarkup(std::string_view bytes, std::string_view decimalSeparator);

// The whole document from the bytes of an `.lmq` file: the "#DEC(" block,
// then "#ENU(", "#SOL(", "#RS1(" and "#RS2(" in this order, each closed by its
// own closer, with line ends (or nothing) between them. nullopt when the bytes
// do not have that structure (not a document).
std::optional<ReportDocument> ParseReportDocument(std::string_view bytes);

// True for a picture name the viewer may open: a bare file name with no
// folder part ("/" or "\"), no "..", no control character and no drive
// colon, so the picture always lies in the document's own folder.
bool IsBarePictureName(std::string_view name);

// The language a document is written in, told from its statement: Spanish
// when the statement holds "Calcular:" (the question list of the Spanish
// report), English otherwise.
Language ReportLanguage(const ReportDocument& document);

}  // namespace zelkor
