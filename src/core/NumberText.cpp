// Number text routines: reading typed numbers, the plain file text of a
// double, half-up rounding and the display and report forms of a number.
#include "core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace zelkor {

namespace {

// Significant digits of the plain number text.
constexpr int kPlainSignificantDigits = 15;

// The display formatter drops at most this many trailing zeros of a mantissa.
constexpr int kMaximumTrimmedZeros = 11;

// A double has at most 17 significant digits; this cap only keeps a nonsensical
// digit count from padding a mantissa without end.
constexpr double kMaximumPaddedLength = 400.0;

// Magnitude of a double rounded to 15 significant digits.
struct SignificantDigits {
    char digits[kPlainSignificantDigits];  // '0'..'9', trailing zeros dropped
    int count = 0;                         // digits in use, at least 1
    int exponent = 0;                      // decimal exponent of the first digit
};

// How the exponent of the exponent notation is written.
enum class ExponentStyle {
    Plain,   // "E-05", "E+15": sign always, at least two digits
    Markup,  // "&E-5", "&E+15": one leading zero of a negative exponent dropped
};

bool IsNumberBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void AppendInteger(std::string& out, int value, int minimumDigits = 1) {
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value < 0 ? -value : value);
    const int length = static_cast<int>(result.ptr - text);
    if (value < 0) out.push_back('-');
    if (length < minimumDigits) out.append(static_cast<std::size_t>(minimumDigits - length), '0');
    out.append(text, result.ptr);
}

// Rounds a finite, positive magnitude to 15 significant digits. to_chars
// rounds the exact binary value and, unlike printf, ignores the locale.
SignificantDigits RoundToPlainDigits(double magnitude) {
    // "d.dddddddddddddde+XX" or "...e-XXX"
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, magnitude,
                                      std::chars_format::scientific, kPlainSignificantDigits - 1);
    SignificantDigits rounded;
    rounded.digits[0] = text[0];
    for (int i = 1; i < kPlainSignificantDigits; ++i) rounded.digits[i] = text[i + 1];
    rounded.count = kPlainSignificantDigits;
    while (rounded.count > 1 && rounded.digits[rounded.count - 1] == '0') --rounded.count;

    const char* exponentSign = text + kPlainSignificantDigits + 2;  // after the 'e'
    int exponent = 0;
    std::from_chars(exponentSign + 1, result.ptr, exponent);
    rounded.exponent = *exponentSign == '-' ? -exponent : exponent;
    return rounded;
}

// Writes a finite magnitude as plain number text without sign or blank:
// fixed notation for 0 and [1E-4, 1E15) after rounding, else exponent
// notation. `leadingZero` writes "0" before a bare point.
void AppendMagnitudeText(std::string& out, double magnitude, std::string_view point,
                         bool leadingZero, std::string_view exponentMark, ExponentStyle style) {
    if (magnitude == 0.0) {
        out.push_back('0');
        return;
    }
    const SignificantDigits rounded = RoundToPlainDigits(magnitude);
    const int count = rounded.count;
    const int exponent = rounded.exponent;

    if (exponent >= -4 && exponent < kPlainSignificantDigits) {
        if (exponent < 0) {
            if (leadingZero) out.push_back('0');
            out.append(point);
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out.append(rounded.digits, static_cast<std::size_t>(count));
            return;
        }
        const int wholeDigits = exponent + 1;
        if (count <= wholeDigits) {
            out.append(rounded.digits, static_cast<std::size_t>(count));
            out.append(static_cast<std::size_t>(wholeDigits - count), '0');
            return;
        }
        out.append(rounded.digits, static_cast<std::size_t>(wholeDigits));
        out.append(point);
        out.append(rounded.digits + wholeDigits, static_cast<std::size_t>(count - wholeDigits));
        return;
    }

    out.push_back(rounded.digits[0]);
    if (count > 1) {
        out.append(point);
        out.append(rounded.digits + 1, static_cast<std::size_t>(count - 1));
    }
    out.append(exponentMark);
    if (exponent < 0) {
        out.push_back('-');
        AppendInteger(out, -exponent, style == ExponentStyle::Plain ? 2 : 1);
    } else {
        out.push_back('+');
        AppendInteger(out, exponent, 2);
    }
}

// Text of a value that is not finite; only a failed calculation produces one.
void AppendNonFinite(std::string& out, double value) {
    if (std::isnan(value)) {
        out.append("nan");
    } else {
        out.append(value < 0 ? "-inf" : "inf");
    }
}

// MarkupNumberText with the point written as `point` and the exponent as
// `exponentMark` (the display formatter writes the mark-up without its "&").
void AppendFullPrecision(std::string& out, double x, std::string_view point,
                         std::string_view exponentMark) {
    if (!std::isfinite(x)) {
        AppendNonFinite(out, x);
        return;
    }
    if (x < 0) out.push_back('-');
    AppendMagnitudeText(out, std::fabs(x), point, true, exponentMark, ExponentStyle::Markup);
}

// Exact powers of ten; beyond 10^22 a double no longer holds them exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPowerOfTen = 22;

bool IsWholeNumberWithin(double value, int limit) {
    return std::fabs(value) <= limit && value == std::floor(value);
}

// 10^exponent. Whole exponents within the table give the same, correctly
// rounded values as pow, at a fraction of its cost.
double PowerOfTen(double exponent) {
    if (IsWholeNumberWithin(exponent, kLargestExactPowerOfTen)) {
        const int whole = static_cast<int>(exponent);
        return whole >= 0 ? kExactPowersOfTen[whole] : 1.0 / kExactPowersOfTen[-whole];
    }
    return std::pow(10.0, exponent);
}

// A value rounded half up to a multiple of 10^(n+1), kept also as its count
// of units, so that the formatters can write its digits without rounding the
// double to 15 digits again.
struct RoundedValue {
    double value = 0.0;     // the rounded value; 0 when a step overflowed
    double units = 0.0;     // value = units / 10^unitExponent, a whole number
    int unitExponent = 0;   // valid only with hasUnits
    bool hasUnits = false;  // units in [1, 1E15) and a whole unitExponent in [-22, 22]
};

RoundedValue RoundHalfUp(double x, double n) {
    RoundedValue rounded;
    const double unitExponent = -1.0 - n;
    const double scale = PowerOfTen(unitExponent);
    if (!std::isfinite(scale)) return rounded;
    const double scaled = x * scale;
    if (!std::isfinite(scaled)) return rounded;
    const double units = std::floor(scaled + 0.5);
    const double value = units / scale;
    if (!std::isfinite(value)) return rounded;
    rounded.value = value;
    rounded.units = units;
    if (units >= 1.0 && units < 1e15 &&
        IsWholeNumberWithin(unitExponent, kLargestExactPowerOfTen)) {
        rounded.unitExponent = static_cast<int>(unitExponent);
        rounded.hasUnits = true;
    }
    return rounded;
}

// Writes units * 10^-decimals (units a whole number in [1, 1E15)) as the
// 15-digit text of the double near it would read, with "0" before a bare
// point. The double lies within a few units in the last place of that exact
// decimal, far closer than half a step of the 15th digit, so rounding it to
// 15 digits gives back these very digits. Writes nothing and returns false
// when the text would take exponent notation.
bool AppendScaledUnits(std::string& out, double units, int decimals, std::string_view point) {
    char digits[24];
    const char* end =
        std::to_chars(digits, digits + sizeof digits, static_cast<long long>(units)).ptr;
    const int count = static_cast<int>(end - digits);
    const int wholeCount = count - decimals;  // digits before the point; 0 or less below 1
    if (wholeCount > kPlainSignificantDigits || wholeCount < -3) return false;
    if (decimals <= 0) {
        out.append(digits, static_cast<std::size_t>(count));
        out.append(static_cast<std::size_t>(-decimals), '0');
        return true;
    }
    const int fractionStart = std::max(wholeCount, 0);
    int fractionEnd = count;
    while (fractionEnd > fractionStart && digits[fractionEnd - 1] == '0') --fractionEnd;
    if (wholeCount > 0) {
        out.append(digits, static_cast<std::size_t>(wholeCount));
    } else {
        out.push_back('0');
    }
    if (fractionEnd > fractionStart) {
        out.append(point);
        if (wholeCount < 0) out.append(static_cast<std::size_t>(-wholeCount), '0');
        out.append(digits + fractionStart, static_cast<std::size_t>(fractionEnd - fractionStart));
    }
    return true;
}

// Shared first steps of the two formatters. The exponent is taken from the
// double-precision quotient of natural logarithms, which for some exact powers
// of ten (1000, 1E6) lies just below the whole number: e then comes out one low
// and a scientific mantissa of 10 follows, which only the display form corrects.
struct FormattingParts {
    bool negative = false;
    double magnitude = 0.0;  // |x|
    double exponent = 0.0;   // floor(ln |x| / ln 10), a whole number
};

FormattingParts SplitForFormatting(double x) {
    FormattingParts parts;
    parts.negative = x < 0;
    parts.magnitude = std::fabs(x);
    parts.exponent = std::floor(std::log(parts.magnitude) / std::log(10.0));
    return parts;
}

// The notation is chosen on the unrounded magnitude, so 99999.99 stays fixed
// and rounds to "100000".
bool UsesFixedNotation(double magnitude) { return magnitude >= 0.01 && magnitude < 100000.0; }

// Fixed-notation text of a nonzero finite x with `digits` significant digits
// counted from the digit of 10^e: MarkupNumberText of the rounded value, with
// `point` for the point.
std::string FixedText(const FormattingParts& parts, double digits, std::string_view point,
                      std::string_view exponentMark) {
    const RoundedValue rounded = RoundHalfUp(parts.magnitude, parts.exponent - digits);
    std::string text;
    if (parts.negative && rounded.value > 0) text.push_back('-');
    if (!rounded.hasUnits || !AppendScaledUnits(text, rounded.units, rounded.unitExponent, point)) {
        AppendMagnitudeText(text, rounded.value, point, true, exponentMark, ExponentStyle::Markup);
    }
    return text;
}

// Mark-up scientific form of a nonzero finite x, split at its exponent.
struct MarkupScientificText {
    std::string mantissa;  // sign and mark-up mantissa, padded with "0"
    int exponent = 0;      // written after "&E"
};

// The mantissa takes "&." and is padded with "0" to digits + 1 characters (the
// two characters of "&." count). A mantissa of 10 is kept.
MarkupScientificText MarkupScientific(const FormattingParts& parts, double digits) {
    const RoundedValue rounded = RoundHalfUp(parts.magnitude, parts.exponent - digits);
    double mantissa = rounded.value / PowerOfTen(parts.exponent);
    // Only magnitudes near the ends of the double range get here: their
    // rounding fails and the mantissa is written as 0.
    if (!std::isfinite(mantissa)) mantissa = 0.0;

    MarkupScientificText text;
    text.exponent = static_cast<int>(parts.exponent);
    std::string& out = text.mantissa;
    if (parts.negative) out.push_back('-');
    const std::size_t mantissaStart = out.size();
    const bool writtenFromUnits =
        rounded.hasUnits && IsWholeNumberWithin(parts.exponent, kLargestExactPowerOfTen) &&
        AppendScaledUnits(out, rounded.units, rounded.unitExponent + text.exponent, "&.");
    if (!writtenFromUnits) {
        AppendMagnitudeText(out, mantissa, "&.", true, "&E", ExponentStyle::Markup);
    }
    if (digits >= 2 && out.find("&.", mantissaStart) == std::string::npos) out.append("&.");
    const double paddedLength = std::fmin(digits + 1, kMaximumPaddedLength);
    const double written = static_cast<double>(out.size() - mantissaStart);
    if (written < paddedLength) {
        out.append(static_cast<std::size_t>(std::ceil(paddedLength - written)), '0');
    }
    return text;
}

// Reads the number at the start of `text`; `commaIsPoint` lets "," stand for
// the point, as typed numbers may.
std::optional<double> ReadLeadingNumber(std::string_view text, bool commaIsPoint) {
    // The number is gathered without blanks; "+" is left out (from_chars
    // refuses it). Mantissas may be long, exponents are tracked for the
    // overflow test below.
    std::string number;
    std::size_t position = 0;
    const auto nextSignificant = [&]() -> char {
        while (position < text.size() && IsNumberBlank(text[position])) ++position;
        return position < text.size() ? text[position] : '\0';
    };

    char c = nextSignificant();
    if (c == '+' || c == '-') {
        if (c == '-') number.push_back('-');
        ++position;
        c = nextSignificant();
    }

    bool seenPoint = false;
    bool seenNonzero = false;
    int mantissaDigits = 0;
    long wholeSignificantDigits = 0;  // whole-part digits from the first nonzero one
    long fractionLeadingZeros = 0;    // zeros after the point before the first nonzero digit
    for (;; ++position, c = nextSignificant()) {
        const bool isPoint = c == '.' || (commaIsPoint && c == ',');
        if (IsDigit(c)) {
            ++mantissaDigits;
            if (c != '0') seenNonzero = true;
            if (!seenPoint && seenNonzero) ++wholeSignificantDigits;
            if (seenPoint && !seenNonzero) ++fractionLeadingZeros;
            number.push_back(c);
        } else if (isPoint && !seenPoint) {
            seenPoint = true;
            number.push_back('.');
        } else {
            break;
        }
    }
    if (mantissaDigits == 0) return 0.0;

    long exponentValue = 0;
    if (c == 'E' || c == 'e') {
        ++position;
        const std::size_t mantissaLength = number.size();
        number.push_back('e');
        char exponentChar = nextSignificant();
        bool exponentNegative = false;
        if (exponentChar == '+' || exponentChar == '-') {
            exponentNegative = exponentChar == '-';
            if (exponentNegative) number.push_back('-');
            ++position;
            exponentChar = nextSignificant();
        }
        bool exponentDigits = false;
        while (IsDigit(exponentChar)) {
            exponentDigits = true;
            if (exponentValue < 100000) exponentValue = exponentValue * 10 + (exponentChar - '0');
            number.push_back(exponentChar);
            ++position;
            exponentChar = nextSignificant();
        }
        if (exponentDigits) {
            if (exponentNegative) exponentValue = -exponentValue;
        } else {
            number.resize(mantissaLength);  // "1E" is just 1
        }
    }

    double value = 0.0;
    const char* first = number.data();
    const char* last = first + number.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small reads as zero; too large has no value.
        const long leadingExponent =
            (wholeSignificantDigits > 0 ? wholeSignificantDigits - 1 : -fractionLeadingZeros - 1) +
            exponentValue;
        if (leadingExponent > 0) return std::nullopt;
        return number.front() == '-' ? -0.0 : 0.0;
    }
    if (result.ec != std::errc{}) return 0.0;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> NumberValue(std::string_view text) { return ReadLeadingNumber(text, false); }

NumberReading ReadTypedNumber(std::string_view text) {
    const std::optional<double> value = ReadLeadingNumber(text, true);
    if (!value) return NumberReading{0.0, true};
    return NumberReading{*value, false};
}

std::string PlainNumberText(double value) {
    std::string text;
    text.push_back(value < 0 ? '-' : ' ');
    if (!std::isfinite(value)) {
        if (std::isnan(value)) {
            text.append("nan");
        } else {
            text.append("inf");
        }
        return text;
    }
    AppendMagnitudeText(text, std::fabs(value), ".", false, "E", ExponentStyle::Plain);
    return text;
}

double RoundToPlace(double x, double n) {
    // A step that overflows (or an input that is not finite) gives 0, as a
    // trapped overflow would.
    return RoundHalfUp(x, n).value;
}

std::string MarkupNumberText(double x) {
    std::string text;
    AppendFullPrecision(text, x, "&.", "&E");
    return text;
}

std::string MarkupDisplayNumber(double x, double digits) {
    if (x == 0.0) return "0";
    if (!std::isfinite(x)) return MarkupNumberText(x);
    const FormattingParts parts = SplitForFormatting(x);
    if (UsesFixedNotation(parts.magnitude)) return FixedText(parts, digits, "&.", "&E");
    MarkupScientificText scientific = MarkupScientific(parts, digits);
    std::string& text = scientific.mantissa;
    text.append("&E");
    AppendInteger(text, scientific.exponent);
    return text;
}

std::string DisplayNumber(double x, double digits, std::string_view decimalSymbol) {
    if (x == 0.0) return "0";
    if (!std::isfinite(x)) return MarkupNumberText(x);
    const FormattingParts parts = SplitForFormatting(x);
    if (UsesFixedNotation(parts.magnitude)) return FixedText(parts, digits, decimalSymbol, "E");

    // The mark-up form without its "&", then the display corrections.
    MarkupScientificText markup = MarkupScientific(parts, digits);
    std::string& mantissa = markup.mantissa;
    std::erase(mantissa, '&');
    int exponent = markup.exponent;

    // Trailing zeros go, then a bare point; the point keeps the zero of a
    // mantissa of 10 ("10.00" becomes "10", not "1").
    for (int removed = 0;
         removed < kMaximumTrimmedZeros && !mantissa.empty() && mantissa.back() == '0'; ++removed) {
        mantissa.pop_back();
    }
    if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();

    const std::string_view unsignedMantissa =
        std::string_view(mantissa).substr(parts.negative && !mantissa.empty() ? 1 : 0);
    if (unsignedMantissa == "10") {
        mantissa.pop_back();
        ++exponent;
    }

    const std::size_t point = mantissa.find('.');
    if (point != std::string::npos) mantissa.replace(point, 1, decimalSymbol);
    mantissa.push_back('E');
    AppendInteger(mantissa, exponent);
    return std::move(mantissa);
}

double RoundHalfToEven(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction > 0.5) return lower + 1;
    if (fraction < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

std::string TrimmedPlainNumberText(double value) {
    std::string text = PlainNumberText(value);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

std::string LeadingZeroNumberText(double value) {
    std::string text = TrimmedPlainNumberText(value);
    if (!text.empty() && text.front() == '.') text.insert(0, 1, '0');
    return text;
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace zelkor
