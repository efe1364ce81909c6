#include "core/ReportMarkup.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <set>
#include <utility>

#include "core/Windows1252.h"

namespace zelkor {

namespace {

// ---- Tokens ----------------------------------------------------------------

enum class TokenKind {
    Text,  // plain bytes up to the next byte that may start a token
    Ignored,
    BoldOn,
    BoldOff,
    ItalicOn,
    ItalicOff,
    LineBreak,
    ColumnStop,
    DecimalSeparator,
    Exponent,
    Alpha,
    Blank,
    Subscript,
    FractionOpen,
    FractionSeparator,
    FractionClose,
    SystemOpen,
    SystemSeparator,
    SystemClose,
    Picture,
};

struct Token {
    TokenKind kind = TokenKind::Text;
    std::size_t length = 1;  // bytes of the token in the text
    std::string_view value;  // exponent, subscript byte or picture name
    int number = 0;          // column
    int width = 0;           // picture width (mm)
    int height = 0;          // picture height (mm)
};

struct Literal {
    std::string_view text;
    TokenKind kind;
};

// Fixed tokens, each tried where its first byte stands.
constexpr std::array<Literal, 8> kAmpersandTokens = {{
    {"&+B", TokenKind::BoldOn},
    {"&-B", TokenKind::BoldOff},
    {"&+I", TokenKind::ItalicOn},
    {"&-I", TokenKind::ItalicOff},
    {"&LF", TokenKind::LineBreak},
    {"&.", TokenKind::DecimalSeparator},
    {"&alfa", TokenKind::Alpha},
    {"& ", TokenKind::Blank},
}};

// The system's opener, middle and closer are always written whole, so they
// are read as three tokens.
constexpr std::array<Literal, 6> kHashTokens = {{
    {"#COC(", TokenKind::FractionOpen},
    {"#N)(", TokenKind::FractionSeparator},
    {"#COC)", TokenKind::FractionClose},
    {"#NES(X}#RWS(R#RW1(", TokenKind::SystemOpen},
    {"#RW1)#RW2(", TokenKind::SystemSeparator},
    {"#RW2)#RWS)#NES)", TokenKind::SystemClose},
}};

constexpr std::string_view kPictureOpen = "#IMG('";
constexpr std::string_view kPictureWidth = "'DXmm=";
constexpr std::string_view kPictureHeight = ":DYmm=";
constexpr std::string_view kPictureClose = ":#IMG)";
// Longest picture name looked for; a longer one is not a picture token.
constexpr std::size_t kMaxPictureNameBytes = 255;

constexpr std::string_view kAlpha = "\xCE\xB1";  // α in UTF-8

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.size() - at >= prefix.size() && text.compare(at, prefix.size(), prefix) == 0;
}

// Reads decimal digits at `at`: their count, and the value cut to `limit`.
std::size_t ReadDigits(std::string_view text, std::size_t at, int limit, int& value) {
    std::size_t count = 0;
    value = 0;
    while (at + count < text.size() && IsDigit(text[at + count])) {
        if (value <= limit) value = value * 10 + (text[at + count] - '0');
        ++count;
    }
    value = std::min(value, limit);
    return count;
}

// "&SP=" n ":"; nullopt-like zero length when the form is not complete.
std::size_t MatchColumnStop(std::string_view text, std::size_t at, int& column) {
    constexpr std::string_view kOpen = "&SP=";
    if (!StartsWith(text, at, kOpen)) return 0;
    std::size_t end = at + kOpen.size();
    const std::size_t digits = ReadDigits(text, end, kMaxMarkupColumn, column);
    if (digits == 0) return 0;
    end += digits;
    if (end >= text.size() || text[end] != ':') return 0;
    return end + 1 - at;
}

// "&E", an optional sign and at least one digit.
std::size_t MatchExponent(std::string_view text, std::size_t at, std::string_view& exponent) {
    if (!StartsWith(text, at, "&E")) return 0;
    const std::size_t start = at + 2;
    std::size_t end = start;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    const std::size_t digitsStart = end;
    while (end < text.size() && IsDigit(text[end])) ++end;
    if (end == digitsStart) return 0;
    exponent = text.substr(start, end - start);
    return end - at;
}

// "#IMG('" name "'DXmm=" w ":DYmm=" h ":#IMG)".
std::size_t MatchPicture(std::string_view text, std::size_t at, Token& token) {
    if (!StartsWith(text, at, kPictureOpen)) return 0;
    const std::size_t nameStart = at + kPictureOpen.size();
    const std::size_t searchLength =
        std::min(text.size() - nameStart, kMaxPictureNameBytes + kPictureWidth.size());
    const std::size_t quote = text.substr(nameStart, searchLength).find(kPictureWidth);
    if (quote == std::string_view::npos) return 0;
    std::size_t end = nameStart + quote + kPictureWidth.size();
    const std::size_t widthDigits = ReadDigits(text, end, kMaxPictureMillimetres, token.width);
    if (widthDigits == 0) return 0;
    end += widthDigits;
    if (!StartsWith(text, end, kPictureHeight)) return 0;
    end += kPictureHeight.size();
    const std::size_t heightDigits = ReadDigits(text, end, kMaxPictureMillimetres, token.height);
    if (heightDigits == 0) return 0;
    end += heightDigits;
    if (!StartsWith(text, end, kPictureClose)) return 0;
    end += kPictureClose.size();
    token.kind = TokenKind::Picture;
    token.value = text.substr(nameStart, quote);
    return end - at;
}

bool MayStartToken(char c) { return c == '&' || c == '#' || c == '_' || c == '\r' || c == '\n'; }

// The token that starts at `at` (at < text.size()). A byte that starts no
// complete token is one byte of text.
Token Recognise(std::string_view text, std::size_t at) {
    Token token;
    const char c = text[at];
    if (c == '&') {
        for (const Literal& literal : kAmpersandTokens) {
            if (StartsWith(text, at, literal.text)) {
                token.kind = literal.kind;
                token.length = literal.text.size();
                return token;
            }
        }
        if (std::size_t length = MatchColumnStop(text, at, token.number)) {
            token.kind = TokenKind::ColumnStop;
            token.length = length;
        } else if (std::size_t length = MatchExponent(text, at, token.value)) {
            token.kind = TokenKind::Exponent;
            token.length = length;
        }
        return token;
    }
    if (c == '#') {
        for (const Literal& literal : kHashTokens) {
            if (StartsWith(text, at, literal.text)) {
                token.kind = literal.kind;
                token.length = literal.text.size();
                return token;
            }
        }
        if (std::size_t length = MatchPicture(text, at, token)) token.length = length;
        return token;
    }
    if (c == '_') {
        if (at + 1 < text.size() && !IsControl(static_cast<unsigned char>(text[at + 1]))) {
            token.kind = TokenKind::Subscript;
            token.length = 2;
            token.value = text.substr(at + 1, 1);
        }
        return token;
    }
    // A line end inside a text is not the writer's, but a hand-edited
    // document reads best with it kept as a line break.
    if (c == '\n') {
        token.kind = TokenKind::LineBreak;
        return token;
    }
    if (c == '\r') {
        token.kind = TokenKind::Ignored;
        return token;
    }
    std::size_t end = at + 1;
    while (end < text.size() && !MayStartToken(text[end])) ++end;
    token.length = end - at;
    return token;
}

// ---- Pairing of fractions and systems --------------------------------------

enum class Structure { Fraction, System };

// Role of one opener, separator or closer found in the text. Only a complete
// opener - separator - closer triple, properly nested, lays out as a
// structure; every other one is shown as text.
struct StructuralToken {
    std::size_t position = 0;
    bool matched = false;
    std::size_t separator = 0;  // opener only: position of its separator
    std::size_t closer = 0;     // opener only: position of its closer
};

struct OpenStructure {
    Structure structure;
    std::size_t token;  // index of the opener in the list
    bool separated = false;
    std::size_t separatorToken = 0;
};

std::optional<Structure> StructureOf(TokenKind kind) {
    switch (kind) {
        case TokenKind::FractionOpen:
        case TokenKind::FractionSeparator:
        case TokenKind::FractionClose:
            return Structure::Fraction;
        case TokenKind::SystemOpen:
        case TokenKind::SystemSeparator:
        case TokenKind::SystemClose:
            return Structure::System;
        default:
            return std::nullopt;
    }
}

bool IsOpener(TokenKind kind) {
    return kind == TokenKind::FractionOpen || kind == TokenKind::SystemOpen;
}

bool IsSeparator(TokenKind kind) {
    return kind == TokenKind::FractionSeparator || kind == TokenKind::SystemSeparator;
}

// Pairs the structural tokens in one pass: a separator or closer belongs to
// the innermost open structure when the kind and stage fit, and is text
// otherwise; structures still open at the end are text. Linear in the text.
std::vector<StructuralToken> PairStructures(std::string_view text) {
    std::vector<StructuralToken> tokens;
    std::vector<OpenStructure> open;
    for (std::size_t at = 0; at < text.size();) {
        const Token token = Recognise(text, at);
        if (const std::optional<Structure> structure = StructureOf(token.kind)) {
            const std::size_t index = tokens.size();
            tokens.push_back({at});
            if (IsOpener(token.kind)) {
                if (open.size() < static_cast<std::size_t>(kMaxMarkupNesting)) {
                    open.push_back({*structure, index});
                }
            } else if (!open.empty() && open.back().structure == *structure) {
                OpenStructure& innermost = open.back();
                if (IsSeparator(token.kind) && !innermost.separated) {
                    innermost.separated = true;
                    innermost.separatorToken = index;
                } else if (!IsSeparator(token.kind) && innermost.separated) {
                    StructuralToken& opener = tokens[innermost.token];
                    opener.matched = true;
                    opener.separator = tokens[innermost.separatorToken].position;
                    opener.closer = at;
                    tokens[innermost.separatorToken].matched = true;
                    tokens[index].matched = true;
                    open.pop_back();
                }
            }
        }
        at += token.length;
    }
    return tokens;
}

// ---- Counting against the budget ------------------------------------------

// Characters `token` shows when it is laid out on a line: an exponent as
// "×10" and its digits, an opener, separator or closer that reaches the
// count (one without its partners) as the text it is, a picture as its
// name in the note shown in its place when it cannot be shown.
std::size_t ShownCharacters(const Token& token) {
    switch (token.kind) {
        case TokenKind::Ignored:
        case TokenKind::BoldOn:
        case TokenKind::BoldOff:
        case TokenKind::ItalicOn:
        case TokenKind::ItalicOff:
            return 0;
        case TokenKind::LineBreak:
        case TokenKind::ColumnStop:
        case TokenKind::DecimalSeparator:
        case TokenKind::Alpha:
        case TokenKind::Blank:
        case TokenKind::Subscript:
            return 1;
        case TokenKind::Exponent:
            return 3 + token.value.size();
        case TokenKind::Picture:
            return token.value.size() + kPictureNoteCharacters;
        default:
            return token.length;  // text, and openers, separators and closers shown as text
    }
}

// What the texts of one document hold so far, against a budget; keeps the
// first limit passed.
class BudgetCount {
  public:
    explicit BudgetCount(const ReportBudget& budget) : budget_(budget) {}

    bool Passed() const { return passed_.has_value(); }
    BudgetLimit Limit() const { return *passed_; }
    int Allowed() const { return allowed_; }

    // Each text starts on a line of its own.
    void StartText() {
        Add(lines_, 1, budget_.lines, BudgetLimit::Lines);
        lineItems_ = 0;
        word_ = 0;
    }

    // A token read `depth` formulas deep (0: on the line itself); `bytes`
    // are its bytes in the text.
    void Count(const Token& token, std::string_view bytes, int depth) {
        const std::size_t shown = ShownCharacters(token);
        // Inside a formula each character it shows is an item: a formula is
        // typeset whole, however long its text.
        const std::size_t weight = depth > 0 ? std::max<std::size_t>(shown, 1) : 1;
        Add(items_, weight, budget_.items, BudgetLimit::Items);
        if (depth > 0) {
            Add(formulaItems_, weight, budget_.formulaItems, BudgetLimit::FormulaItems);
        } else if (token.kind == TokenKind::LineBreak) {
            Add(lines_, 1, budget_.lines, BudgetLimit::Lines);
            lineItems_ = 0;
        } else {
            Add(lineItems_, 1, budget_.lineItems, BudgetLimit::LineItems);
        }
        Add(characters_, shown, budget_.characters, BudgetLimit::Characters);
        if (token.kind == TokenKind::Exponent) {
            Check(token.value.size(), budget_.runCharacters, BudgetLimit::RunCharacters);
        } else if (token.kind == TokenKind::Picture) {
            Add(pictures_, 1, budget_.pictures, BudgetLimit::Pictures);
            // Passed at the first name past the limit: the set stays small.
            pictureFiles_.insert(token.value);
            Check(pictureFiles_.size(), budget_.pictureFiles, BudgetLimit::PictureFiles);
        }
        // What a formula holds is typeset by the viewer, never broken into lines.
        if (depth == 0) CountWord(token, bytes, shown);
    }

    // A fraction or system that starts `depth` formulas deep; its opener,
    // separator and closer are counted as its first three items.
    void CountFormula(int depth) {
        Add(formulas_, 1, budget_.formulas, BudgetLimit::Formulas);
        if (depth == 0) {
            formulaItems_ = 0;
            Add(lineItems_, 1, budget_.lineItems, BudgetLimit::LineItems);
            // One character of its line, inside the word around it.
            Add(word_, 1, budget_.wordCharacters, BudgetLimit::WordCharacters);
        }
        Add(formulaItems_, 3, budget_.formulaItems, BudgetLimit::FormulaItems);
        Add(items_, 3, budget_.items, BudgetLimit::Items);
    }

    // The subscript run being read is now `characters` long.
    void CountSubscriptRun(std::size_t characters) {
        Check(characters, budget_.runCharacters, BudgetLimit::RunCharacters);
    }

  private:
    // The word being read goes on through `token`, which shows `shown`
    // characters, or ends where the line may break: at a blank, a column
    // stop (a tab, or a blank past the tabs a line keeps) and a line break.
    // Every other character joins it, a no-break space too, so the word is
    // at least as long as the one the layout finds.
    void CountWord(const Token& token, std::string_view bytes, std::size_t shown) {
        switch (token.kind) {
            case TokenKind::LineBreak:
            case TokenKind::ColumnStop:
            case TokenKind::Blank:
                word_ = 0;
                return;
            case TokenKind::Text:
                break;
            case TokenKind::Picture:
                // In place of a picture it cannot show, the viewer shows a
                // note of blank-separated words that ends with the name and
                // a bracket: the note's first word joins the word before it,
                // and a new word starts with the name.
                Add(word_, kPictureNoteCharacters, budget_.wordCharacters,
                    BudgetLimit::WordCharacters);
                word_ = 0;
                Add(word_, token.value.size() + 1, budget_.wordCharacters,
                    BudgetLimit::WordCharacters);
                return;
            default:
                Add(word_, shown, budget_.wordCharacters, BudgetLimit::WordCharacters);
                return;
        }
        // A tab in the text is shown as a blank.
        for (const char c : bytes) {
            if (c == ' ' || c == '\t') {
                word_ = 0;
            } else {
                Add(word_, 1, budget_.wordCharacters, BudgetLimit::WordCharacters);
            }
        }
    }

    void Add(std::size_t& counter, std::size_t amount, int limit, BudgetLimit which) {
        counter += amount;
        Check(counter, limit, which);
    }

    void Check(std::size_t value, int limit, BudgetLimit which) {
        if (value > std::size_t(limit) && !passed_) {
            passed_ = which;
            allowed_ = limit;
        }
    }

    const ReportBudget& budget_;
    std::size_t lines_ = 0;
    std::size_t lineItems_ = 0;  // of the line being read
    std::size_t items_ = 0;
    std::size_t characters_ = 0;
    std::size_t formulas_ = 0;
    std::size_t formulaItems_ = 0;  // of the outermost formula being read
    std::size_t pictures_ = 0;
    std::size_t word_ = 0;                     // characters of the word being read on its line
    std::set<std::string_view> pictureFiles_;  // names as the document writes them
    std::optional<BudgetLimit> passed_;
    int allowed_ = 0;
};

// ---- Building the model -----------------------------------------------------

struct Style {
    bool bold = false;
    bool italic = false;
};

class MarkupBuilder {
  public:
    // Counts what it reads against `budget` when that is given, and stops
    // reading once a limit is passed.
    MarkupBuilder(std::string_view text, std::string_view decimalSeparator,
                  BudgetCount* budget = nullptr)
        : text_(text),
          decimalSeparator_(decimalSeparator),
          structures_(PairStructures(text)),
          budget_(budget) {}

    MarkupText Build() {
        MarkupText items;
        if (budget_) budget_->StartText();
        BuildRange(0, text_.size(), items);
        return items;
    }

  private:
    const StructuralToken& StructureAt(std::size_t position) const {
        const auto found = std::lower_bound(
            structures_.begin(), structures_.end(), position,
            [](const StructuralToken& token, std::size_t at) { return token.position < at; });
        return *found;  // every structural token of the text was listed in order
    }

    // Lays out the tokens that start in [from, to). Matched structures lie
    // wholly inside the range that holds their opener, so the recursion
    // follows their nesting, at most kMaxMarkupNesting deep.
    void BuildRange(std::size_t from, std::size_t to, MarkupText& items) {
        for (std::size_t at = from; at < to;) {
            if (budget_ && budget_->Passed()) return;
            const Token token = Recognise(text_, at);
            if (IsOpener(token.kind)) {
                const StructuralToken& opener = StructureAt(at);
                if (opener.matched) {
                    if (budget_) budget_->CountFormula(depth_);
                    MarkupItem item;
                    item.kind = token.kind == TokenKind::FractionOpen ? MarkupKind::Fraction
                                                                      : MarkupKind::EquationSystem;
                    auto parts = std::make_unique<MarkupParts>();
                    // A structure is a group: each part starts in the style
                    // in force before it, and the text after it goes on in
                    // that style. The writer leaves italic on at the end of
                    // some fractions ("#COC(&+IR&-I_m_i_n&+I#N)(...#COC) = ")
                    // where the number after them is upright.
                    const Style before = style_;
                    ++depth_;
                    BuildRange(at + token.length, opener.separator, parts->first);
                    style_ = before;
                    const std::size_t separatorLength = Recognise(text_, opener.separator).length;
                    BuildRange(opener.separator + separatorLength, opener.closer, parts->second);
                    style_ = before;
                    --depth_;
                    item.parts = std::move(parts);
                    items.push_back(std::move(item));
                    at = opener.closer + Recognise(text_, opener.closer).length;
                    continue;
                }
            }
            if (budget_) budget_->Count(token, text_.substr(at, token.length), depth_);
            Apply(token, at, items);
            at += token.length;
        }
    }

    void Apply(const Token& token, std::size_t at, MarkupText& items) {
        switch (token.kind) {
            case TokenKind::Ignored:
                break;
            case TokenKind::BoldOn:
                style_.bold = true;
                break;
            case TokenKind::BoldOff:
                style_.bold = false;
                break;
            case TokenKind::ItalicOn:
                style_.italic = true;
                break;
            case TokenKind::ItalicOff:
                style_.italic = false;
                break;
            case TokenKind::LineBreak:
                // A run of them is one item: a damaged document may be a
                // million line breaks.
                if (!items.empty() && items.back().kind == MarkupKind::LineBreak) {
                    ++items.back().count;
                } else {
                    items.push_back(Item(MarkupKind::LineBreak));
                }
                break;
            case TokenKind::ColumnStop:
                items.push_back(Item(MarkupKind::ColumnStop));
                items.back().column = static_cast<std::int16_t>(token.number);
                break;
            case TokenKind::DecimalSeparator:
                AppendText(items, decimalSeparator_, false);
                break;
            case TokenKind::Alpha:
                AppendText(items, kAlpha, false);
                break;
            case TokenKind::Blank:
                AppendText(items, " ", false);
                break;
            case TokenKind::Subscript:
                AppendText(items, ToText(token.value), true);
                break;
            case TokenKind::Exponent:
                items.push_back(Item(MarkupKind::Exponent, std::string(token.value)));
                break;
            case TokenKind::Picture:
                // The name is kept whole, control bytes included, so the
                // name check sees it as written.
                items.push_back(Item(MarkupKind::Picture, Windows1252ToUtf8(token.value)));
                items.back().widthMillimetres = static_cast<std::int16_t>(std::max(token.width, 1));
                items.back().heightMillimetres =
                    static_cast<std::int16_t>(std::max(token.height, 1));
                break;
            default:
                // Plain text, and every opener, separator or closer that
                // has no partner.
                AppendText(items, ToText(text_.substr(at, token.length)), false);
                break;
        }
    }

    // UTF-8 of Windows-1252 bytes, without control characters (a tab is a blank).
    static std::string ToText(std::string_view bytes) {
        std::string kept;
        kept.reserve(bytes.size());
        for (char c : bytes) {
            if (c == '\t') {
                kept += ' ';
            } else if (!IsControl(static_cast<unsigned char>(c))) {
                kept += c;
            }
        }
        return Windows1252ToUtf8(kept);
    }

    // Adds text in the current style, joined to the run before it when that
    // run has the same style ("_m_i_n" is one subscript run "min").
    void AppendText(MarkupText& items, std::string_view utf8, bool subscript) {
        if (utf8.empty()) return;
        if (!items.empty()) {
            MarkupItem& last = items.back();
            if (last.kind == MarkupKind::Text && last.bold == style_.bold &&
                last.italic == style_.italic && last.subscript == subscript) {
                last.text += utf8;
                if (subscript) CountSubscriptRun(++subscriptRun_);
                return;
            }
        }
        items.push_back(Item(MarkupKind::Text, std::string(utf8)));
        items.back().subscript = subscript;
        if (subscript) CountSubscriptRun(subscriptRun_ = 1);
    }

    void CountSubscriptRun(std::size_t characters) {
        if (budget_) budget_->CountSubscriptRun(characters);
    }

    // An item of `kind` in the current style.
    MarkupItem Item(MarkupKind kind, std::string text = {}) const {
        MarkupItem item;
        item.kind = kind;
        item.text = std::move(text);
        item.bold = style_.bold;
        item.italic = style_.italic;
        return item;
    }

    std::string_view text_;
    std::string_view decimalSeparator_;
    std::vector<StructuralToken> structures_;
    Style style_;  // flows through the text in reading order
    BudgetCount* budget_;
    int depth_ = 0;                 // formulas around the tokens being read
    std::size_t subscriptRun_ = 0;  // characters of the last subscript run
};

// ---- The document's blocks --------------------------------------------------

bool IsLayoutSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Finds where block `closer` ends and block `opener` begins, searching from
// `from`: an `opener` preceded by `closer` and at least one line end (with
// nothing but blanks and line ends between them). Sets the end of the first
// block's content and the start of the next one's; false when there is none.
bool FindJoint(std::string_view bytes, std::size_t from, std::string_view closer,
               std::string_view opener, std::size_t& contentEnd, std::size_t& nextContent) {
    for (std::size_t at = bytes.find(opener, from); at != std::string_view::npos;
         at = bytes.find(opener, at + 1)) {
        std::size_t gapStart = at;
        bool lineEnd = false;
        while (gapStart > from && IsLayoutSpace(bytes[gapStart - 1])) {
            lineEnd = lineEnd || bytes[gapStart - 1] == '\n';
            --gapStart;
        }
        if (lineEnd && gapStart >= from + closer.size() &&
            bytes.substr(gapStart - closer.size(), closer.size()) == closer) {
            contentEnd = gapStart - closer.size();
            nextContent = at + opener.size();
            return true;
        }
    }
    return false;
}

}  // namespace

bool MarkupItem::operator==(const MarkupItem& other) const {
    const bool sameParts = parts && other.parts ? *parts == *other.parts : parts == other.parts;
    return kind == other.kind && bold == other.bold && italic == other.italic &&
           subscript == other.subscript && column == other.column &&
           widthMillimetres == other.widthMillimetres &&
           heightMillimetres == other.heightMillimetres && count == other.count &&
           text == other.text && sameParts;
}

MarkupText ParseMarkup(std::string_view bytes, std::string_view decimalSeparator) {
    return MarkupBuilder(bytes, decimalSeparator).Build();
}

namespace {

// The document, counted against `budget` when that is given; nullopt when
// the bytes are not a document or a limit was passed.
std::optional<ReportDocument> ReadDocument(std::string_view bytes, BudgetCount* budget) {
    struct Block {
        std::string_view opener;
        std::string_view closer;
    };
    constexpr std::array<Block, 5> kBlocks = {{
        {"#DEC(", "#DEC)"},
        {"#ENU(", "#ENU)"},
        {"#SOL(", "#SOL)"},
        {"#RS1(", "#RS1)"},
        {"#RS2(", "#RS2)"},
    }};

    std::size_t start = 0;
    while (start < bytes.size() && IsLayoutSpace(bytes[start])) ++start;
    if (!StartsWith(bytes, start, kBlocks[0].opener)) return std::nullopt;

    std::array<std::string_view, kBlocks.size()> contents;
    std::size_t contentStart = start + kBlocks[0].opener.size();
    for (std::size_t i = 0; i + 1 < kBlocks.size(); ++i) {
        std::size_t contentEnd = 0;
        std::size_t nextContent = 0;
        if (!FindJoint(bytes, contentStart, kBlocks[i].closer, kBlocks[i + 1].opener, contentEnd,
                       nextContent)) {
            return std::nullopt;
        }
        contents[i] = bytes.substr(contentStart, contentEnd - contentStart);
        contentStart = nextContent;
    }
    // The writer ends the file right after the last closer; trailing line
    // ends from an editor are forgiven.
    std::size_t end = bytes.size();
    while (end > contentStart && IsLayoutSpace(bytes[end - 1])) --end;
    const std::string_view lastCloser = kBlocks.back().closer;
    if (end < contentStart + lastCloser.size() ||
        bytes.substr(end - lastCloser.size(), lastCloser.size()) != lastCloser) {
        return std::nullopt;
    }
    contents.back() = bytes.substr(contentStart, end - lastCloser.size() - contentStart);

    ReportDocument document;
    // The writer puts the one character of its decimal symbol there; anything
    // else leaves the point.
    const std::string_view declared = contents[0];
    if (declared.size() == 1 && !IsControl(static_cast<unsigned char>(declared[0])) &&
        declared[0] != ' ') {
        document.decimalSeparator = Windows1252ToUtf8(declared);
    }
    MarkupText* texts[] = {&document.statement, &document.answers, &document.shortSolution,
                           &document.detailedSolution};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        *texts[i] = MarkupBuilder(contents[i + 1], document.decimalSeparator, budget).Build();
        if (budget && budget->Passed()) return std::nullopt;
    }
    return document;
}

}  // namespace

std::optional<ReportDocument> ParseReportDocument(std::string_view bytes) {
    return ReadDocument(bytes, nullptr);
}

ReportReading ReadReportDocument(std::string_view bytes, const ReportBudget& budget) {
    BudgetCount count(budget);
    std::optional<ReportDocument> document = ReadDocument(bytes, &count);
    ReportReading reading;
    if (document) {
        reading.status = ReportReading::Status::Read;
        reading.document = std::move(*document);
    } else if (count.Passed()) {
        reading.status = ReportReading::Status::OverBudget;
        reading.limit = count.Limit();
        reading.allowed = count.Allowed();
    }
    return reading;
}

bool IsBarePictureName(std::string_view name) {
    if (name.empty() || name.size() > kMaxPictureNameBytes) return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == ':' || IsControl(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

Language ReportLanguage(const ReportDocument& document) {
    for (const MarkupItem& item : document.statement) {
        if (item.kind == MarkupKind::Text && item.text.find("Calcular:") != std::string::npos) {
            return Language::Spanish;
        }
    }
    return Language::English;
}

}  // namespace zelkor
