// The worked-solution document (`.lmq`) and its mark-up, read into a small
// model that the report viewer lays out: runs of text with their style, line
// breaks, column stops, exponents, fractions, two-equation systems and
// pictures. Reading never fails on malformed mark-up: what is not a token is
// shown as the text it is.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Language.h"

namespace zelkor {

// What one piece of laid-out mark-up is.
enum class MarkupKind : std::uint8_t {
    Text,            // `text` in the style of the flags
    LineBreak,       // "&LF" (or a line end), `count` of them in a row
    ColumnStop,      // "&SP=" n ":": what follows starts at `column`
    Exponent,        // "&E": the power of ten `text` ("-5", "+15", "5")
    Fraction,        // "#COC(": `first` over `second`
    EquationSystem,  // "#NES(": equation `first` above equation `second`
    Picture,         // "#IMG(": the file `text` in the document's folder
};

struct MarkupParts;

// Kept small: a damaged 1 MB document holds about a million of them.
struct MarkupItem {
    MarkupKind kind = MarkupKind::Text;
    bool bold = false;
    bool italic = false;
    bool subscript = false;              // a one-character subscript ("_F")
    std::int16_t column = 0;             // ColumnStop: column, counted from 0
    std::int16_t widthMillimetres = 0;   // Picture: shown width (mm)
    std::int16_t heightMillimetres = 0;  // Picture: shown height (mm)
    int count = 1;                       // LineBreak: line breaks in a row
    std::string text;  // UTF-8: the run's text, the exponent or the picture's file name
    std::unique_ptr<const MarkupParts> parts;  // Fraction and EquationSystem only

    // The same item, its parts compared by what they hold.
    bool operator==(const MarkupItem& other) const;
};

using MarkupText = std::vector<MarkupItem>;

// The two parts of a fraction or system.
struct MarkupParts {
    MarkupText first;   // numerator, or the upper equation
    MarkupText second;  // denominator, or the lower equation

    bool operator==(const MarkupParts&) const = default;
};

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
static_assert(kMaxMarkupColumn <= INT16_MAX && kMaxPictureMillimetres <= INT16_MAX,
              "a markup item keeps columns and picture sides in 16 bits");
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

// Characters a picture counts besides its name: the note the viewer shows,
// with the name after a blank, in place of a picture it cannot show.
inline constexpr int kPictureNoteCharacters = 32;

// The most one document may hold. The viewer refuses a document past any
// of these limits before it lays anything out or decodes any picture, so
// that what it shows opens, zooms and resizes in bounded time and memory.
// Characters are those the layout gets, not the bytes of the file: an
// exponent "&E-15" is shown as the six characters "×10-15", an opener
// without its partners as the text it is. A line's layout costs time that
// grows with the square of its longest word, so the budget also bounds the
// longest run of characters with no place to break the line: it counts the
// run as the layout would or longer, breaking it only at a blank, a column
// stop (a tab) and a line break (a no-break space joins, as it does there),
// and counting a formula as the one character it is on its line.
// The largest report the program writes (a staircase of four column pairs,
// table mode, the Spanish detailed solution, both efficiency sections)
// holds 132 lines, 32 items on its longest line, 1,614 items, 5,416
// characters, 8 formulas of at most 45 items, exponents and subscript runs
// of 3 characters, words of at most 32 characters (its picture's note) and
// one picture file named twice: each limit lies 5 to 20 times above what a
// report holds.
struct ReportBudget {
    int lines = 2000;          // lines of the four texts together
    int lineItems = 200;       // tokens of one line; a fraction or system counts as one
    int items = 20000;         // tokens of the whole document; in a formula, characters
    int characters = 100000;   // characters shown, of the whole document
    int formulas = 200;        // fractions and systems, nested ones included
    int formulaItems = 500;    // tokens and characters of one formula and those nested in it
    int runCharacters = 16;    // characters of one exponent or one subscript run
    int wordCharacters = 200;  // characters of the longest run no line can break
    int pictureFiles = 8;      // distinct picture names
    int pictures = 32;         // picture tokens
};

// The limit of ReportBudget that a document passes.
enum class BudgetLimit : std::uint8_t {
    Lines,
    LineItems,
    Items,
    Characters,
    Formulas,
    FormulaItems,
    RunCharacters,
    WordCharacters,
    PictureFiles,
    Pictures,
};

// The outcome of reading a document against a budget.
struct ReportReading {
    enum class Status : std::uint8_t { Read, NotADocument, OverBudget };
    Status status = Status::NotADocument;
    ReportDocument document;                 // when Read
    BudgetLimit limit = BudgetLimit::Lines;  // when OverBudget: the first limit passed
    int allowed = 0;                         // when OverBudget: that limit's value
};

// ParseReportDocument that counts, as it reads, what the document holds
// against `budget` and stops at the first limit it passes. Every token
// counts as one item, also a style switch, a decimal separator or a line end;
// inside a formula every character it shows counts as one (an exponent as
// "×10" and its digits), so a formula's cost is bounded whatever it holds.
// The reading of a document within the budget is the one
// ParseReportDocument gives.
ReportReading ReadReportDocument(std::string_view bytes, const ReportBudget& budget);

// True for a picture name the viewer may open: a bare file name with no
// folder part ("/" or "\"), no "..", no control character and no drive
// colon, so the picture always lies in the document's own folder.
bool IsBarePictureName(std::string_view name);

// The language a document is written in, told from its statement: Spanish
// when the statement holds "Calcular:" (the question list of the Spanish
// report), English otherwise.
Language ReportLanguage(const ReportDocument& document);

}  // namespace zelkor
