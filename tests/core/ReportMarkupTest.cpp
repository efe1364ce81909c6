// Tests of the worked-solution document reader: every mark-up token in the
// forms the report builders write, malformed mark-up shown as text, the
// block structure of the document and the picture-name check.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/ReportMarkup.h"

namespace zelkor {
namespace {

// A compact text of the model: a run is its style letters (b bold, i italic,
// s subscript) and its quoted text; LF, SP<n>, E(<exponent>), COC[a | b],
// NES[a | b] and IMG(<name> <w>x<h>) stand for the other items.
std::string Describe(const MarkupText& items);

// Builds the compact text of one item. A text run puts its style letters first, always in the
// order b, i, s, so a bold italic subscript "x" becomes bis"x". An exponent shows only its italic
// letter, and the structures recurse through Describe on their two parts.
std::string DescribeItem(const MarkupItem& item) {
    std::string out;
    switch (item.kind) {
        case MarkupKind::Text:
            if (item.bold) out += 'b';
            if (item.italic) out += 'i';
            if (item.subscript) out += 's';
            out += '"' + item.text + '"';
            break;
        case MarkupKind::LineBreak:
            // One item carries a run of breaks; a count of 2 gives "LF LF", blank-separated like
            // separate items, so the reader cannot tell the two apart.
            for (int i = 0; i < item.count; ++i) out += i == 0 ? "LF" : " LF";
            break;
        case MarkupKind::ColumnStop:
            out += "SP" + std::to_string(item.column);
            break;
        case MarkupKind::Exponent:
            if (item.italic) out += 'i';
            out += "E(" + item.text + ")";
            break;
        case MarkupKind::Fraction:
            // As the rows show, parts->first is what the mark-up held before "#N)(" and
            // parts->second what followed it, so "#COC(a#N)(b#COC)" reads COC["a" | "b"].
            out +=
                "COC[" + Describe(item.parts->first) + " | " + Describe(item.parts->second) + "]";
            break;
        case MarkupKind::EquationSystem:
            // For a system, first is the "#RW1(" row and second the "#RW2(" row, in the same
            // bracket form as a fraction.
            out +=
                "NES[" + Describe(item.parts->first) + " | " + Describe(item.parts->second) + "]";
            break;
        case MarkupKind::Picture:
            // The width comes from DXmm and the height from DYmm, so "DXmm=130:DYmm=130:" gives
            // "130x130".
            out += "IMG(" + item.text + " " + std::to_string(item.widthMillimetres) + "x" +
                   std::to_string(item.heightMillimetres) + ")";
            break;
    }
    return out;
}

// Joins the items with one blank between them and none at either end; an empty list gives "".
// Blanks inside a run stay inside its quotes, which keeps them apart from the separators.
std::string Describe(const MarkupText& items) {
    std::string out;
    for (const MarkupItem& item : items) {
        if (!out.empty()) out += ' ';
        out += DescribeItem(item);
    }
    return out;
}

// Counts how deep fractions and systems sit inside one another. A list with neither gives 0, one
// fraction of plain parts gives 1, and COC[COC["a" | "b"] | "c"] gives 2. It recurses once per
// level, so it relies on the parser keeping the model shallow.
int NestingDepth(const MarkupText& items) {
    int deepest = 0;
    for (const MarkupItem& item : items) {
        if (item.kind == MarkupKind::Fraction || item.kind == MarkupKind::EquationSystem) {
            deepest = std::max(deepest, 1 + std::max(NestingDepth(item.parts->first),
                                                     NestingDepth(item.parts->second)));
        }
    }
    return deepest;
}

// ---------------------------------------------------------------------------
// Mark-up tokens

struct MarkupRow {
    const char* name;
    // Held as a string_view so that raw bytes such as "\xfa" and "\xf3" reach the parser
    // unchanged.
    std::string_view markup;  // Windows-1252 bytes
    // Every row is parsed with "," as the decimal separator, so "0&.46" is expected as "0,46".
    const char* expected;     // Describe() of the model, with "," for "&."
};

// The rows fall into two groups: the tokens as the builders write them, then malformed or
// oversized mark-up that must come out as text or be cut. For example,
// "&SP=999999999999999999999999:" becomes SP400, and a picture size of 99999999999 by 0 becomes
// 1000x1.
const MarkupRow kMarkupRows[] = {
    // The forms the builders write.
    {"BoldTitle", "&+BNumber of Theoretical Plates.&-B&LF",
     R"~(b"Number of Theoretical Plates." LF)~"},
    {"ItalicSymbolWithSubscript", "&+Iz&-I_F = 0&.46&LF", R"~(i"z" s"F" " = 0,46" LF)~"},
    {"SubscriptLettersJoinIntoOneRun", "&+IR&-I_m_i_n = 1&.2", R"~(i"R" s"min" " = 1,2")~"},
    {"SubscriptKeepsTheItalicInForce", "&+Iq(x_q", R"~(i"q(x" is"q")~"},
    {"ColumnStopAfterPaddedLabel", "    Feed:      &SP=18:&+Iz&-I_F = 0&.46",
     R"~("    Feed:      " SP18 i"z" s"F" " = 0,46")~"},
    {"QuestionListWithAmpersandBlank",
     "Calculate:&SP=12:&+Ba)&-B Minimum reflux ratio.&LF &SP=12:&+Bb)&-B& Number of the feed "
     "plate.",
     R"~("Calculate:" SP12 b"a)" " Minimum reflux ratio." LF " " SP12 b"b)" " Number of the feed plate.")~"},
    {"AmpersandBlankInsidePoint", "&+Iq(x&-I_q,& &+Iy&-I_q)",
     R"~(i"q(x" s"q" ", " i"y" s"q" ")")~"},
    {"PlateTableHeader", "&+I&SP=8:x&SP=18:y&-I&LF&SP=5:0&.8500&SP=15:0&.8500&LF",
     R"~(SP8 i"x" SP18 i"y" LF SP5 "0,8500" SP15 "0,8500" LF)~"},
    {"Alpha", "Relative volatility:  &alfa = 2", R"~("Relative volatility:  α = 2")~"},
    {"PositiveExponent", "1&.5&E+15", R"~("1,5" E(+15))~"},
    {"NegativeExponent", "-2&.5&E-7 (with reboiler)", R"~("-2,5" E(-7) " (with reboiler)")~"},
    {"BareExponent", "&+I1&.000&E5&-I", R"~(i"1,000" iE(5))~"},
    {"EquilibriumFormula",
     "&+Iy&-I = #COC(&alfa &+Ix&-I#N)(1 + (&alfa - 1) &+Ix&-I#COC);    &+Ix&-I",
     R"~(i"y" " = " COC["α " i"x" | "1 + (α - 1) " i"x"] ";    " i"x")~"},
    // A formula is italic from its first symbol to its end, fractions included.
    {"ItalicFlowsThroughFractions",
     "&+Iy = #COC(q#N)(q - 1#COC)x - #COC(&+Iz&-I_F&+I#N)(q - 1#COC)&-I&LF",
     R"~(i"y = " COC[i"q" | i"q - 1"] i"x - " COC[i"z" s"F" | i"q - 1"] LF)~"},
    {"StyleInsideAFractionEndsWithIt",
     "is #COC(&+IR&-I_m_i_n&+I#N)(&+IR&-I_m_i_n&+I + 1#COC) = 0&.64137&LFSo that:",
     R"~("is " COC[i"R" s"min" | i"R" s"min" i" + 1"] " = 0,64137" LF "So that:")~"},
    {"EquationSystem",
     "#NES(X}#RWS(R#RW1(&+Iy&-I = 0&.75&+Ix&-I + 0&.25#RW1)#RW2(&+Iy&-I = 2&+Ix&-I#RW2)#RWS)"
     "#NES)    and its solution",
     R"~(NES[i"y" " = 0,75" i"x" " + 0,25" | i"y" " = 2" i"x"] "    and its solution")~"},
    {"PictureNameKeepsItsUnderscore", "#IMG('mcth_temp123456.jpg'DXmm=130:DYmm=130:#IMG)&LF",
     "IMG(mcth_temp123456.jpg 130x130) LF"},
    {"Windows1252Letters", "N\xfamero de platos te\xf3ricos", R"~("Número de platos teóricos")~"},
    // Malformed mark-up is shown as the text it is.
    {"UnknownTokensAreText", "&X #FOO( 5 &6 #N)x", R"~("&X #FOO( 5 &6 #N)x")~"},
    {"ColumnStopWithoutColon", "&SP=12x&SP=:", R"~("&SP=12x&SP=:")~"},
    {"HugeColumnIsCut", "&SP=999999999999999999999999:x", R"~(SP400 "x")~"},
    {"ExponentWithoutDigits", "1&E+x", R"~("1&E+x")~"},
    {"SubscriptAtTheEnd", "x_", R"~("x_")~"},
    {"UnderscoreBeforeLineEndIsText", "x_\ny", R"~("x_" LF "y")~"},
    {"LineEndsInTheText", "a\r\nb\tc", R"~("a" LF "b c")~"},
    {"UnterminatedFraction", "a #COC(b#N)(c", R"~("a #COC(b#N)(c")~"},
    {"FractionWithoutSeparator", "#COC(b#COC)", R"~("#COC(b#COC)")~"},
    {"StrayPartsOfStructures", "#N)(x#COC)#RW1)#RW2(#RW2)#RWS)#NES)",
     R"~("#N)(x#COC)#RW1)#RW2(#RW2)#RWS)#NES)")~"},
    {"NestedFraction", "#COC(#COC(a#N)(b#COC)#N)(c#COC)", R"~(COC[COC["a" | "b"] | "c"])~"},
    // Three levels at most: the fourth opener is text, and the closer left
    // over at the end with it.
    {"FourthLevelIsText", "#COC(#COC(#COC(#COC(a#N)(b#COC)#N)(c#COC)#N)(d#COC)#N)(e#COC)",
     R"~(COC[COC[COC["#COC(a" | "b"] | "c"] | "d"] "#N)(e#COC)")~"},
    // A component name holding an opener must not swallow the formula after it.
    {"OpenerFromANameStaysText", "of #COC(x - y&LF#COC(a#N)(b#COC)",
     R"~("of #COC(x - y" LF COC["a" | "b"])~"},
    {"CrossedStructuresAreText", "#COC(a#N)(#NES(X}#RWS(R#RW1(b#COC)",
     R"~("#COC(a#N)(#NES(X}#RWS(R#RW1(b#COC)")~"},
    {"SystemWithOtherLettersIsText", "#NES(Y}#RWS(R#RW1(a#RW1)#RW2(b#RW2)#RWS)#NES)",
     R"~("#NES(Y}#RWS(R#RW1(a#RW1)#RW2(b#RW2)#RWS)#NES)")~"},
    {"PictureWithoutHeight", "#IMG('x.jpg'DXmm=130:#IMG)", R"~("#IMG('x.jpg'DXmm=130:#IMG)")~"},
    {"PictureWithHugeSize", "#IMG('x.jpg'DXmm=99999999999:DYmm=0:#IMG)", "IMG(x.jpg 1000x1)"},
};

// Lets gtest print the row's name in failure messages instead of dumping its struct.
void PrintTo(const MarkupRow& row, std::ostream* out) { *out << row.name; }

class MarkupTokens : public ::testing::TestWithParam<MarkupRow> {};

TEST_P(MarkupTokens, ReadIntoTheModel) {
    // The second argument is the character that each "&." becomes in the text.
    EXPECT_EQ(Describe(ParseMarkup(GetParam().markup, ",")), GetParam().expected);
}

// Names each instance after its row, so row names must be unique and made only of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(ReportMarkup, MarkupTokens, ::testing::ValuesIn(kMarkupRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportMarkup, NestingIsBoundedAndLongInputsFinish) {
    // Deep nesting: openers past the limit are text, so the model (and any
    // recursion over it) stays shallow.
    std::string nested;
    // 5000 openers, far past any nesting the parser allows, with 5000 matching separators and
    // closers after the "a".
    for (int i = 0; i < 5000; ++i) nested += "#COC(";
    nested += "a";
    for (int i = 0; i < 5000; ++i) nested += "#N)(b#COC)";
    // The limit holds however deep the input is: openers past it stay text instead of adding
    // levels.
    EXPECT_LE(NestingDepth(ParseMarkup(nested, ".")), kMaxMarkupNesting);

    // Long runs of half tokens read in linear time as text.
    const std::vector<std::string_view> pieces = {"#COC(", "#N)(", "#IMG('", "&SP=1", "&E", "_"};
    // Each half token is repeated until the text reaches at least 1 MiB. For "#COC(" that is
    // 209716 copies, or 1048580 bytes. A parser that rescanned from each half token would take
    // quadratic time here.
    for (std::string_view piece : pieces) {
        std::string text;
        while (text.size() < (1u << 20)) text += piece;
        const MarkupText items = ParseMarkup(text, ".");
        // The text stays in the model as a run, so the list is never empty; the piece is printed
        // to show which one failed.
        ASSERT_FALSE(items.empty()) << piece;
    }
}

// ---------------------------------------------------------------------------
// The document's blocks

constexpr std::string_view kWrittenDocument =
    "#DEC(,#DEC)\r\n\r\n#ENU(0&.46#ENU)\r\n\r\n#SOL(&+Ba)&-B#SOL)\r\n\r\n"
    "#RS1(&+Iq&-I#RS1)\r\n\r\n#RS2(x_D#RS2)";

// The five blocks map in order to decimalSeparator (#DEC), statement (#ENU), answers (#SOL),
// shortSolution (#RS1) and detailedSolution (#RS2), so "x_D" reads as "x" then subscript "D".
TEST(ReportDocument, ReadsTheBlocksAsWritten) {
    const std::optional<ReportDocument> document = ParseReportDocument(kWrittenDocument);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->decimalSeparator, ",");
    // The "," declared in #DEC is the character that "&." in the statement becomes.
    EXPECT_EQ(Describe(document->statement), R"~("0,46")~");
    EXPECT_EQ(Describe(document->answers), R"~(b"a)")~");
    EXPECT_EQ(Describe(document->shortSolution), R"~(i"q")~");
    EXPECT_EQ(Describe(document->detailedSolution), R"~("x" s"D")~");
}

TEST(ReportDocument, ReadsTheFixtureDocument) {
    // ZELKOR_TEST_DATA_DIR is joined to the file name as a string literal. A missing file reads as
    // no bytes and is stopped by the assertion below.
    std::ifstream file(ZELKOR_TEST_DATA_DIR "/report_english.lmq", std::ios::binary);
    // The extra parentheses around the first iterator keep this line from being read as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    const std::optional<ReportDocument> document = ParseReportDocument(bytes);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->decimalSeparator, ".");
    // The fixture declares "." and its language is taken as English; its statement opens with a
    // bold title run.
    EXPECT_EQ(ReportLanguage(*document), Language::English);
    ASSERT_FALSE(document->statement.empty());
    EXPECT_EQ(DescribeItem(document->statement.front()),
              R"~(b"Number of Theoretical Plates by McCabe-Thiele method.")~");
}

struct BlockRow {
    const char* name;
    std::string_view bytes;
    bool isDocument;
    // Compared only when the row is read as a document.
    const char* statement;  // Describe() of the statement when it is a document
};

// A document is the five blocks in their fixed order, each followed by line ends before the next
// block. LF-only line ends, extra empty lines and one trailing line end are forgiven. Blocks run
// together, out of order, unclosed, missing, or followed by text are refused. In
// CloserInsideTheStatement, the "#ENU)" followed by " - " stays text, and the statement ends at
// the "#ENU)" that the line ends and "#SOL(" follow.
const BlockRow kBlockRows[] = {
    {"Empty", "", false, ""},
    {"PlainText", "Number of Theoretical Plates", false, ""},
    {"MissingLastBlock", "#DEC(.#DEC)\r\n\r\n#ENU(a#ENU)\r\n\r\n#SOL(b#SOL)\r\n\r\n#RS1(c#RS1)",
     false, ""},
    {"LastBlockUnclosed",
     "#DEC(.#DEC)\r\n\r\n#ENU(a#ENU)\r\n\r\n#SOL(b#SOL)\r\n\r\n#RS1(c#RS1)\r\n\r\n#RS2(d", false,
     ""},
    {"BlocksOutOfOrder",
     "#DEC(.#DEC)\r\n\r\n#SOL(b#SOL)\r\n\r\n#ENU(a#ENU)\r\n\r\n#RS1(c#RS1)\r\n\r\n#RS2(d#RS2)",
     false, ""},
    {"TextAfterTheLastBlock",
     "#DEC(.#DEC)\r\n\r\n#ENU(a#ENU)\r\n\r\n#SOL(b#SOL)\r\n\r\n#RS1(c#RS1)\r\n\r\n#RS2(d#RS2)x",
     false, ""},
    {"BlocksWithoutLineEnds", "#DEC(.#DEC)#ENU(a#ENU)#SOL(b#SOL)#RS1(c#RS1)#RS2(d#RS2)", false, ""},
    {"OnlyClosers", "#DEC)\r\n#ENU)\r\n#SOL)\r\n#RS1)\r\n#RS2)", false, ""},
    // Forgiven: line ends that an editor changed or added.
    {"LineFeedsOnly", "#DEC(.#DEC)\n#ENU(a#ENU)\n\n#SOL(b#SOL)\n#RS1(c#RS1)\n#RS2(d#RS2)\n", true,
     R"~("a")~"},
    {"TrailingLineEnd",
     "#DEC(.#DEC)\r\n\r\n#ENU(a#ENU)\r\n\r\n#SOL(b#SOL)\r\n\r\n#RS1(c#RS1)\r\n\r\n#RS2(d#RS2)\r\n",
     true, R"~("a")~"},
    // A component name is written unchanged, closer and all.
    {"CloserInsideTheStatement",
     "#DEC(.#DEC)\r\n\r\n#ENU(of #ENU) - #SOL(#ENU)\r\n\r\n#SOL(b#SOL)\r\n\r\n#RS1(c#RS1)\r\n\r\n"
     "#RS2(d#RS2)",
     true, R"~("of #ENU) - #SOL(")~"},
    {"EmptyBlocks",
     "#DEC(,#DEC)\r\n\r\n#ENU(#ENU)\r\n\r\n#SOL(#SOL)\r\n\r\n#RS1(#RS1)\r\n\r\n#RS2(#RS2)", true,
     ""},
};

void PrintTo(const BlockRow& row, std::ostream* out) { *out << row.name; }

class DocumentBlocks : public ::testing::TestWithParam<BlockRow> {};

TEST_P(DocumentBlocks, AreFoundOrRefused) {
    const std::optional<ReportDocument> document = ParseReportDocument(GetParam().bytes);
    // An assertion here, so the statement is compared only when a document was expected and found.
    ASSERT_EQ(document.has_value(), GetParam().isDocument);
    if (document) {
        EXPECT_EQ(Describe(document->statement), GetParam().statement);
    }
}

INSTANTIATE_TEST_SUITE_P(ReportDocument, DocumentBlocks, ::testing::ValuesIn(kBlockRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The budget

std::string DocumentWithStatement(std::string_view statement) {
    // Wraps the statement in a document declaring "." whose other three texts are empty. Those
    // three empty texts still count toward the line budget, so "a&LFb\nc" uses 3 + 3 = 6 lines.
    return "#DEC(.#DEC)\r\n\r\n#ENU(" + std::string(statement) +
           "#ENU)\r\n\r\n#SOL(#SOL)\r\n\r\n#RS1(#RS1)\r\n\r\n#RS2(#RS2)";
}

// A document and what it holds of one limit: read at exactly that limit,
// refused one below it. Each row says how its shape counts.
struct BudgetRow {
    const char* name;
    std::string_view statement;
    // A pointer to the one ReportBudget field that the row lowers; the other fields keep their
    // defaults.
    int ReportBudget::*limit;
    // The limit the refusal must name.
    BudgetLimit which;
    // The smallest value at which the document is still read.
    int holds;
};

// Each count is worked by hand from the row's mark-up. For example, EveryTokenIsAnItem has 12
// items: &+B, a, &-B, &LF, 0, &., 5, #COC(, a, #N)(, b and #COC). EmptyLinesCount has 4 statement
// lines plus 3 empty texts, giving 7. CharactersOfText counts a, b, c, the break, d, e and f,
// giving 7, with the "_" not counted.
const BudgetRow kBudgetRows[] = {
    // Every text starts a line: the three empty texts after the statement too.
    {"LinesOfAllTexts", "a&LFb\nc", &ReportBudget::lines, BudgetLimit::Lines, 6},
    {"EmptyLinesCount", "&LF&LF&LF", &ReportBudget::lines, BudgetLimit::Lines, 7},
    {"StyleSwitchesAreItems", "&+Ba&-B b&LFc", &ReportBudget::lineItems, BudgetLimit::LineItems, 4},
    {"AFormulaIsOneItemOfItsLine", "x#COC(a#N)(b&.c#COC)y", &ReportBudget::lineItems,
     BudgetLimit::LineItems, 3},
    {"EveryTokenIsAnItem", "&+Ba&-B&LF0&.5#COC(a#N)(b#COC)", &ReportBudget::items,
     BudgetLimit::Items, 12},
    // Every character the layout gets: a line break, a subscript, "×10"
    // and the digits of an exponent, a decimal separator, an opener shown
    // as the text it is; not the style switches.
    {"CharactersOfText", "abc&LFde_f", &ReportBudget::characters, BudgetLimit::Characters, 7},
    {"CharactersShownForTokens", "&+I0&.5&E-12& &alfa&-I", &ReportBudget::characters,
     BudgetLimit::Characters, 11},
    {"UnpairedOpenersShownAsText", "#COC(a#NES(X}#RWS(R#RW1(", &ReportBudget::characters,
     BudgetLimit::Characters, 24},
    {"ThePictureNoteWithItsName", "#IMG('a.jpg'DXmm=1:DYmm=1:#IMG)", &ReportBudget::characters,
     BudgetLimit::Characters, 5 + kPictureNoteCharacters},
    {"NestedFormulasEachCount", "#COC(#COC(a#N)(b#COC)#N)(c#COC) #COC(d#N)(e#COC)",
     &ReportBudget::formulas, BudgetLimit::Formulas, 3},
    // Opener, separator and closer, a character of text each, a token each.
    {"FormulaItemsWithTheirText", "#COC(ab#N)(&+Ic#COC) #COC(a#N)(b#COC)",
     &ReportBudget::formulaItems, BudgetLimit::FormulaItems, 7},
    {"FormulaOfColumnStops", "#COC(&SP=1:&SP=1:&SP=1:#N)(x#COC)", &ReportBudget::formulaItems,
     BudgetLimit::FormulaItems, 7},
    {"NestedFormulaItems", "#COC(#COC(a#N)(b#COC)#N)(c#COC)", &ReportBudget::formulaItems,
     BudgetLimit::FormulaItems, 9},
    // An exponent in a formula shows "×10" and its digits.
    {"FormulaOfExponents", "#COC(&E-5&E7#N)(x#COC)", &ReportBudget::formulaItems,
     BudgetLimit::FormulaItems, 3 + 5 + 4 + 1},
    // A word ends at a blank, a column stop and a line break; a no-break
    // space, an exponent and a style switch go on with it.
    {"WordsEndWhereALineMayBreak", "ab&LFcd\xA0&+Ie&-I&E5&SP=3:fg& hij k\tlmn",
     &ReportBudget::wordCharacters, BudgetLimit::WordCharacters, 8},
    // The note in place of a picture: its first word joins the word before,
    // its name and bracket start the next.
    {"APictureNoteStartsAWordWithTheName", "ab#IMG('c.jpg'DXmm=1:DYmm=1:#IMG)de",
     &ReportBudget::wordCharacters, BudgetLimit::WordCharacters, 2 + kPictureNoteCharacters},
    // A formula is one character of its line's word, whatever it holds.
    {"AFormulaIsOneCharacterOfItsWord", "x#COC(abcdefgh#N)(k#COC)y z",
     &ReportBudget::wordCharacters, BudgetLimit::WordCharacters, 3},
    {"ExponentWithItsSign", "1&E-15 2&E7", &ReportBudget::runCharacters, BudgetLimit::RunCharacters,
     3},
    {"SubscriptRun", "x_m_i_n y_D", &ReportBudget::runCharacters, BudgetLimit::RunCharacters, 3},
    {"PictureFiles",
     "#IMG('a.jpg'DXmm=1:DYmm=1:#IMG)#IMG('b.jpg'DXmm=1:DYmm=1:#IMG)"
     "#IMG('a.jpg'DXmm=2:DYmm=2:#IMG)",
     &ReportBudget::pictureFiles, BudgetLimit::PictureFiles, 2},
    {"Pictures", "#IMG('a.jpg'DXmm=1:DYmm=1:#IMG)&LF#IMG('a.jpg'DXmm=1:DYmm=1:#IMG)",
     &ReportBudget::pictures, BudgetLimit::Pictures, 2},
};

void PrintTo(const BudgetRow& row, std::ostream* out) { *out << row.name; }

class DocumentBudget : public ::testing::TestWithParam<BudgetRow> {};

TEST_P(DocumentBudget, ReadsAtTheLimitAndRefusesPastIt) {
    const BudgetRow& row = GetParam();
    const std::string bytes = DocumentWithStatement(row.statement);
    ReportBudget budget;
    // Only one limit is set, so the test relies on the default budget admitting these small
    // documents in every other measure.
    budget.*row.limit = row.holds;
    const ReportReading read = ReadReportDocument(bytes, budget);
    ASSERT_EQ(read.status, ReportReading::Status::Read);
    // The budget only decides whether the document is read; the model it gives matches the
    // unbudgeted parse.
    EXPECT_EQ(read.document.statement, ParseReportDocument(bytes)->statement);

    budget.*row.limit = row.holds - 1;
    const ReportReading refused = ReadReportDocument(bytes, budget);
    ASSERT_EQ(refused.status, ReportReading::Status::OverBudget);
    EXPECT_EQ(refused.limit, row.which);
    // The refusal reports the value it was given, so LinesOfAllTexts is refused with allowed set
    // to 5.
    EXPECT_EQ(refused.allowed, row.holds - 1);
}

INSTANTIATE_TEST_SUITE_P(ReportDocument, DocumentBudget, ::testing::ValuesIn(kBudgetRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The default budget must read a real report in full, and text that is not a document reports
// NotADocument rather than OverBudget.
TEST(ReportDocument, BudgetRefusesNoWrittenReportAndKnowsNoDocument) {
    std::ifstream file(ZELKOR_TEST_DATA_DIR "/report_startup_spanish_comma.lmq", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    // Both texts are compared to the plain parse, so the budgeted read drops nothing from them.
    const ReportReading read = ReadReportDocument(bytes, ReportBudget());
    ASSERT_EQ(read.status, ReportReading::Status::Read);
    const std::optional<ReportDocument> parsed = ParseReportDocument(bytes);
    EXPECT_EQ(read.document.statement, parsed->statement);
    EXPECT_EQ(read.document.detailedSolution, parsed->detailedSolution);

    EXPECT_EQ(ReadReportDocument("Number of Theoretical Plates", ReportBudget()).status,
              ReportReading::Status::NotADocument);
}

TEST(ReportDocument, DecimalSeparatorIsTheDeclaredCharacterOrThePoint) {
    // Builds a document whose #DEC holds `declared` and describes how "0&.5" reads, or returns
    // "not a document".
    const auto separatorOf = [](std::string_view declared) {
        const std::string bytes = "#DEC(" + std::string(declared) +
                                  "#DEC)\r\n\r\n#ENU(0&.5#ENU)\r\n\r\n#SOL(#SOL)\r\n\r\n"
                                  "#RS1(#RS1)\r\n\r\n#RS2(#RS2)";
        const std::optional<ReportDocument> document = ParseReportDocument(bytes);
        return document ? Describe(document->statement) : std::string("not a document");
    };
    EXPECT_EQ(separatorOf(","), R"~("0,5")~");
    EXPECT_EQ(separatorOf("."), R"~("0.5")~");
    // An empty declaration, two characters, or a control byte all fall back to the point instead
    // of refusing the document.
    EXPECT_EQ(separatorOf(""), R"~("0.5")~");
    EXPECT_EQ(separatorOf(",,"), R"~("0.5")~");
    EXPECT_EQ(separatorOf("\x01"), R"~("0.5")~");
}

// The two statements differ in their first words, "Calcular:" and "Calculate:", and the question
// list after them decides the language.
TEST(ReportDocument, LanguageIsToldFromTheQuestionList) {
    ReportDocument spanish;
    // "\xf3" is a Windows-1252 byte in the text.
    spanish.statement = ParseMarkup("Calcular:&SP=12:&+Ba)&-B Relaci\xf3n", ".");
    EXPECT_EQ(ReportLanguage(spanish), Language::Spanish);
    ReportDocument english;
    english.statement = ParseMarkup("Calculate:&SP=12:&+Ba)&-B Minimum", ".");
    EXPECT_EQ(ReportLanguage(english), Language::English);
}

// ---------------------------------------------------------------------------
// Picture names

struct PictureNameRow {
    const char* name;
    std::string_view pictureName;
    // True when the name may be used as it stands, as one plain file name.
    bool bare;
};

// Blanks and underscores are allowed. The refused names cover the empty name, "..", any "/" or
// "\\", a drive colon, a control character and an overlong name.
const PictureNameRow kPictureNameRows[] = {
    {"WrittenName", "mcth_temp123456.jpg", true},
    {"NameWithBlanks", "my diagram.jpg", true},
    {"Empty", "", false},
    {"ParentFolder", "../x.jpg", false},
    {"ParentFolderBackslash", "..\\x.jpg", false},
    {"DotDotAlone", "..", false},
    {"SubFolder", "sub/x.jpg", false},
    {"AbsolutePath", "/etc/passwd", false},
    {"WindowsDrive", "C:x.jpg", false},
    {"ControlCharacter", "x\n.jpg", false},
    {"TooLong",
     std::string_view("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                      "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                      "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                      "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"),
     false},
};

void PrintTo(const PictureNameRow& row, std::ostream* out) { *out << row.name; }

class PictureNames : public ::testing::TestWithParam<PictureNameRow> {};

TEST_P(PictureNames, AreBareOrRefused) {
    // The check works on the bytes alone, with no file looked up.
    EXPECT_EQ(IsBarePictureName(GetParam().pictureName), GetParam().bare);
}

INSTANTIATE_TEST_SUITE_P(ReportMarkup, PictureNames, ::testing::ValuesIn(kPictureNameRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelkor
