// Number text routines: every number the program reads from text or writes as
// text passes through here. Pure functions; the decimal symbol is an argument.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelkor {

// Value of the number at the start of `text`: blanks, tabs and line feeds are
// skipped anywhere, then an optional sign, digits with at most one point and
// an optional exponent. No number gives 0. A number beyond the range of a
// double makes the conversion fail: std::nullopt.
std::optional<double> NumberValue(std::string_view text);

// Plain number text: 15 significant digits, fixed notation when the rounded
// magnitude is 0 or lies in [1E-4, 1E15), else "1.5E+15" style; a leading
// blank for values >= 0, "-" for negative ones; always the point.
std::string PlainNumberText(double value);

// PlainNumberText without the blank that values >= 0 carry ("0.5", ".25",
// "-2"): the form of the table files and the diagram's numbers.
std::string TrimmedPlainNumberText(double value);

// TrimmedPlainNumberText with a 0 before a leading point ("0.25"): the form
// of the clipboard and the diagram's tick labels.
std::string LeadingZeroNumberText(double value);

// `text` without the blanks at either end (tabs and other spaces stay).
std::string_view TrimBlanks(std::string_view text);

// Result of reading a typed number: the value (0 when there is none or the
// conversion failed) and whether the conversion failed.
struct NumberReading {
    double value = 0.0;
    bool failed = false;
};

// Number typed with a decimal comma or point: every "," becomes ".", then
// NumberValue. A failed conversion gives 0 and failed = true.
NumberReading ReadTypedNumber(std::string_view text);

// Nearest whole number, a half going to the even neighbour (532.5 gives 532,
// 533.5 gives 534); NaN and infinities come back unchanged.
double RoundHalfToEven(double value);

// x rounded half up to a multiple of 10^(n+1); 0 when the computation fails.
double RoundToPlace(double x, double n);

// x at full precision in the report mark-up ("0&.5", "1&E-5", "-2&.5").
std::string MarkupNumberText(double x);

// Display text of x with `digits` significant digits, written with
// `decimalSymbol` ("," or "."; any other text is used as it stands).
std::string DisplayNumber(double x, double digits, std::string_view decimalSymbol);

// Mark-up text of x with `digits` significant digits (always "&.").
std::string MarkupDisplayNumber(double x, double digits);

}  // namespace zelkor
