// Tests of the number text routines: typed-number reading, plain file text,
// half-up rounding and the display and report forms of numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "core/NumberText.h"

namespace zelkor {
namespace {

// ---------------------------------------------------------------------------
// DisplayNumber / MarkupDisplayNumber

enum class Formatter { Display, Markup };

// One case for either display routine: digits is the number of significant digits kept, and
// decimalSymbol is ignored for the mark-up form.
struct FormatRow {
    const char* name;
    Formatter formatter;
    double x;
    double digits;
    const char* decimalSymbol;  // display form only
    const char* expected;
};

// Sends a row to DisplayNumber with its decimal symbol, or to MarkupDisplayNumber, which takes
// none.
std::string Format(const FormatRow& row) {
    return row.formatter == Formatter::Display ? DisplayNumber(row.x, row.digits, row.decimalSymbol)
                                               : MarkupDisplayNumber(row.x, row.digits);
}

// Magnitudes from 0.01 up to below 100000 are written in fixed notation and others with an
// exponent. The choice is made on the unrounded value, so 99999.99 stays fixed and rounds to
// 100000. The display form drops trailing zeros (2,5E5), while the mark-up form pads them
// (2&.500&E5) and puts "&" before the point and the E. A mantissa that rounds to 10, as 999999
// does at five digits, shows as 1E6 in the display form but 10&.00&E5 in mark-up.
const FormatRow kFormatRows[] = {
    {"ScientificTrimsAndRounds", Formatter::Display, 123456, 5, ",", "1,2346E5"},
    {"ScientificMarkup", Formatter::Markup, 123456, 5, "", "1&.2346&E5"},
    {"SmallScientific", Formatter::Display, 0.001234, 5, ",", "1,234E-3"},
    {"SmallScientificMarkup", Formatter::Markup, 0.001234, 5, "", "1&.234&E-3"},
    {"FixedFiveDigits", Formatter::Display, 12.3456789, 5, ",", "12,346"},
    {"FixedThreeDigits", Formatter::Display, 12.3456789, 3, ",", "12,3"},
    {"FixedSixDigits", Formatter::Display, 12.3456789, 6, ",", "12,3457"},
    {"LeadingZeroBeforeComma", Formatter::Display, 0.5, 5, ",", "0,5"},
    {"NegativeFixed", Formatter::Display, -0.5, 5, ",", "-0,5"},
    {"NegativeFixedMarkup", Formatter::Markup, -0.5, 5, "", "-0&.5"},
    {"Zero", Formatter::Display, 0, 5, ",", "0"},
    {"ZeroMarkup", Formatter::Markup, 0, 5, "", "0"},
    {"WholeNumber", Formatter::Display, 3, 5, ",", "3"},
    {"MoleFraction", Formatter::Display, 0.46, 5, ",", "0,46"},
    {"LowerBoundIsFixed", Formatter::Display, 0.01, 5, ",", "0,01"},
    {"JustBelowLowerBound", Formatter::Display, 0.0099999, 5, ",", "9,9999E-3"},
    {"UpperBoundIsScientific", Formatter::Display, 100000, 5, ",", "1E5"},
    {"UpperBoundMarkupPadded", Formatter::Markup, 100000, 5, "", "1&.000&E5"},
    {"UpperBoundMarkupPaddedSixDigits", Formatter::Markup, 100000, 6, "", "1&.0000&E5"},
    {"NotationChosenBeforeRounding", Formatter::Display, 99999.99, 5, ",", "100000"},
    {"NotationChosenBeforeRoundingMarkup", Formatter::Markup, 99999.99, 5, "", "100000"},
    {"MantissaCarriesToTen", Formatter::Display, 999999, 5, ",", "1E6"},
    {"NegativeMantissaCarriesToTen", Formatter::Display, -999999, 5, ",", "-1E6"},
    {"MarkupKeepsMantissaOfTen", Formatter::Markup, 999999, 5, "", "10&.00&E5"},
    {"SmallMantissaCarriesToTen", Formatter::Display, 0.00999996, 5, ",", "1E-2"},
    {"NegativeSmallMantissaCarriesToTen", Formatter::Display, -0.00999996, 5, ",", "-1E-2"},
    {"ScientificPaddedMarkup", Formatter::Markup, 250000, 5, "", "2&.500&E5"},
    {"ScientificTrimmedDisplay", Formatter::Display, 250000, 5, ",", "2,5E5"},
    {"TwoThirdsThreeDigits", Formatter::Display, 2.0 / 3.0, 3, ",", "0,667"},
    {"FixedDropsTrailingZeros", Formatter::Display, 1234.5, 3, ",", "1230"},
    {"FixedRoundsUpAWholeDigit", Formatter::Display, 99.96, 3, ",", "100"},
    {"NegativeScientificMarkup", Formatter::Markup, -0.001234, 5, "", "-1&.234&E-3"},
    // ln 1000 / ln 10 lies just below 3: one digit more is kept, which a
    // whole number does not show.
    {"ThousandWithLowExponent", Formatter::Display, 1000, 5, ",", "1000"},
    {"ThousandWithLowExponentMarkup", Formatter::Markup, 1000, 5, "", "1000"},
    // ln 1E6 / ln 10 lies just below 6: the mantissa comes out as 10.
    {"MillionWithLowExponent", Formatter::Display, 1000000, 5, ",", "1E6"},
    {"MillionWithLowExponentMarkup", Formatter::Markup, 1000000, 5, "", "10&.00&E5"},
    {"NegativeMillionWithLowExponent", Formatter::Display, -1000000, 5, ",", "-1E6"},
    {"NegativeMillionWithLowExponentMarkup", Formatter::Markup, -1000000, 5, "", "-10&.00&E5"},
    {"NegativeFixedRounded", Formatter::Display, -12.3456789, 5, ",", "-12,346"},
    // Fifteen digits are all a plain number holds; more are rounded away.
    {"FifteenDigits", Formatter::Display, 1.0 / 3.0, 15, ",", "0,333333333333333"},
    {"SixteenDigits", Formatter::Display, 1.0 / 3.0, 16, ",", "0,333333333333333"},
    {"FifteenDigitsScientific", Formatter::Markup, 1E-7 / 3.0, 15, "", "3&.33333333333333&E-8"},
    {"ScientificPoint", Formatter::Display, 123456, 5, ".", "1.2346E5"},
    {"FixedPoint", Formatter::Display, 12.3456789, 5, ".", "12.346"},
    {"SmallScientificPoint", Formatter::Display, 0.001234, 5, ".", "1.234E-3"},
    {"LeadingZeroBeforePoint", Formatter::Display, 0.5, 5, ".", "0.5"},
};

class DisplayNumberTest : public ::testing::TestWithParam<FormatRow> {};

TEST_P(DisplayNumberTest, WritesExpectedText) {
    const FormatRow& row = GetParam();
    EXPECT_EQ(Format(row), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, DisplayNumberTest, ::testing::ValuesIn(kFormatRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Removing every "&" from the mark-up form leaves the point-separated display form; this is
// checked for fixed-notation values only.
TEST(MarkupDisplayNumberTest, DoesNotDependOnDecimalSymbol) {
    // The display form with its "&" and decimal symbol removed is the
    // mark-up form for every fixed-notation value.
    for (const double x : {12.3456789, -0.5, 0.46, 2.0 / 3.0, 99999.99}) {
        std::string markup = MarkupDisplayNumber(x, 5);
        std::string stripped;
        for (const char c : markup) {
            if (c != '&') stripped.push_back(c);
        }
        EXPECT_EQ(DisplayNumber(x, 5, "."), stripped) << x;
    }
}

// ---------------------------------------------------------------------------
// PlainNumberText / MarkupNumberText

enum class FullPrecision { Plain, Markup };

struct FullPrecisionRow {
    const char* name;
    FullPrecision routine;
    double value;
    const char* expected;
};

// PlainNumberText starts a non-negative value with a blank and drops the zero before a bare point.
// It uses fixed notation from 0.0001 up to below 1E15, otherwise an exponent with a sign and at
// least two digits. Fifteen significant digits hide noise such as 0.1 + 0.2, values that round
// across a bound change notation, and negative zero prints as " 0". MarkupNumberText keeps the
// leading zero, marks the point and E with "&", and drops the exponent's padding zero but not its
// plus sign.
const FullPrecisionRow kFullPrecisionRows[] = {
    {"Half", FullPrecision::Plain, 0.5, " .5"},
    {"NegativeHalf", FullPrecision::Plain, -0.5, "-.5"},
    {"LowestFixed", FullPrecision::Plain, 0.0001, " .0001"},
    {"BelowLowestFixed", FullPrecision::Plain, 0.00009999, " 9.999E-05"},
    {"RoundsUpToLowestFixed", FullPrecision::Plain, 0.00009999999999999999, " .0001"},
    {"FifteenNines", FullPrecision::Plain, 999999999999999, " 999999999999999"},
    {"LowestExponent", FullPrecision::Plain, 1E15, " 1E+15"},
    {"RoundsUpToLowestExponent", FullPrecision::Plain, 999999999999999.9, " 1E+15"},
    {"ExponentWithFraction", FullPrecision::Plain, 1.5E15, " 1.5E+15"},
    {"TwoExponentDigits", FullPrecision::Plain, 1E-5, " 1E-05"},
    {"ThreeExponentDigits", FullPrecision::Plain, 1E100, " 1E+100"},
    {"NegativeThreeExponentDigits", FullPrecision::Plain, -1E-100, "-1E-100"},
    {"SumNoiseHidden", FullPrecision::Plain, 0.1 + 0.2, " .3"},
    {"QuotientNoiseHidden", FullPrecision::Plain, 12346.0 / 1000.0, " 12.346"},
    {"PlainZero", FullPrecision::Plain, 0, " 0"},
    {"NegativeZero", FullPrecision::Plain, -0.0, " 0"},
    {"Integer", FullPrecision::Plain, 3, " 3"},
    {"TrailingWholeZeros", FullPrecision::Plain, 1200, " 1200"},
    {"MixedNumber", FullPrecision::Plain, -2.5, "-2.5"},
    {"MarkupHalf", FullPrecision::Markup, 0.5, "0&.5"},
    {"MarkupNegative", FullPrecision::Markup, -2.5, "-2&.5"},
    {"MarkupThird", FullPrecision::Markup, 1.0 / 3.0, "0&.333333333333333"},
    {"MarkupDropsExponentZero", FullPrecision::Markup, 0.00001, "1&E-5"},
    {"MarkupKeepsPositiveExponentSign", FullPrecision::Markup, 1.5E15, "1&.5&E+15"},
    {"MarkupNegativeSmall", FullPrecision::Markup, -2.5E-7, "-2&.5&E-7"},
    {"MarkupThreeExponentDigits", FullPrecision::Markup, 1E-100, "1&E-100"},
    {"MarkupZero", FullPrecision::Markup, 0, "0"},
    {"MarkupInteger", FullPrecision::Markup, 1230, "1230"},
};

class FullPrecisionTextTest : public ::testing::TestWithParam<FullPrecisionRow> {};

// Plain and mark-up rows share one table; the routine field picks which function formats the
// value.
TEST_P(FullPrecisionTextTest, WritesExpectedText) {
    const FullPrecisionRow& row = GetParam();
    const std::string text = row.routine == FullPrecision::Plain ? PlainNumberText(row.value)
                                                                 : MarkupNumberText(row.value);
    EXPECT_EQ(text, row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, FullPrecisionTextTest, ::testing::ValuesIn(kFullPrecisionRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Fifteen-digit file text gives back the exact double for values with at most fifteen significant
// digits, including exponents near -200 and 300.
TEST(PlainNumberTextRoundTripTest, FileTextReadsBackToTheSameDouble) {
    // Values with at most 15 significant digits survive a save and a load.
    for (const double x : {0.0, 0.46, -0.5, 2.0 / 4.0, 1E-5, 9.999E-5, 1.5E15, 123456789012345.0,
                           0.000123456789012345, -7.25E-200, 1.25E300}) {
        const std::optional<double> read = NumberValue(PlainNumberText(x));
        ASSERT_TRUE(read.has_value()) << x;
        EXPECT_EQ(*read, x) << PlainNumberText(x);
    }
}

// ---------------------------------------------------------------------------
// ReadTypedNumber / NumberValue

struct ReadRow {
    const char* name;
    const char* text;
    double value;
    bool failed;
};

// ReadTypedNumber takes a comma or a point as the decimal separator, skips blanks, tabs and line
// feeds anywhere, and stops at the first character it cannot use. So a second separator or
// trailing letters end the number, and an exponent without digits is ignored. Text with no number
// reads 0 without failing; only overflow sets failed, with value 0, while underflow quietly gives
// 0.
const ReadRow kReadRows[] = {
    {"DecimalComma", "0,46", 0.46, false},
    {"DecimalPoint", "0.46", 0.46, false},
    {"BlanksInsideDigits", " 1 234,5 ", 1234.5, false},
    {"NoThousandsSeparator", "1.234,5", 1.234, false},
    {"CommaWithExponent", "2,5E-3", 0.0025, false},
    {"SignAndBarePoint", "-,5", -0.5, false},
    {"TrailingText", "12abc", 12, false},
    {"NoNumber", "abc", 0, false},
    {"Empty", "", 0, false},
    {"BareSign", "-", 0, false},
    {"BarePoint", ".", 0, false},
    {"PlusSign", "+7", 7, false},
    {"TabsAndLineFeeds", "\t3\n", 3, false},
    {"BlanksAroundExponent", "1 E - 2", 0.01, false},
    {"LowerCaseExponent", "1.5e+15", 1.5E15, false},
    {"PlainTextExponent", " 1E-05", 1E-5, false},
    {"ExponentWithoutDigits", "7E", 7, false},
    {"ExponentSignWithoutDigits", "7E-x", 7, false},
    {"TooLarge", "1E400", 0, true},
    {"TooLargeNegative", "-1E400", 0, true},
    {"TooSmallIsZero", "1E-400", 0, false},
};

class ReadTypedNumberTest : public ::testing::TestWithParam<ReadRow> {};

// Both the value and the flag are compared, so an out-of-range text must give 0 as well as report
// the failure.
TEST_P(ReadTypedNumberTest, ReadsValueAndReportsFailure) {
    const ReadRow& row = GetParam();
    const NumberReading reading = ReadTypedNumber(row.text);
    EXPECT_EQ(reading.value, row.value);
    EXPECT_EQ(reading.failed, row.failed);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReadTypedNumberTest, ::testing::ValuesIn(kReadRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike ReadTypedNumber, NumberValue takes only the point, so "1,5" stops at the comma, and it
// returns no value on overflow. The fraction with 400 zeros times 1E500 gives 1E99, so digits and
// exponent are combined before the range is judged; a 400-digit integer fails even without an
// exponent.
TEST(NumberValueTest, TakesOnlyThePointAndFailsBeyondRange) {
    EXPECT_EQ(NumberValue("1.234.5"), 1.234);
    EXPECT_EQ(NumberValue("1,5"), 1.0);
    EXPECT_EQ(NumberValue("1.5E+15"), 1.5E15);
    EXPECT_EQ(NumberValue(" 1 234.5 "), 1234.5);
    EXPECT_EQ(NumberValue("abc"), 0.0);
    EXPECT_EQ(NumberValue("1E400"), std::nullopt);
    EXPECT_EQ(NumberValue(std::string(400, '9')), std::nullopt);
    EXPECT_EQ(NumberValue("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(NumberValue("0." + std::string(400, '0') + "1E500"), 1E99);
    EXPECT_EQ(NumberValue("1.7976931348623157E308"), std::numeric_limits<double>::max());
}

// ---------------------------------------------------------------------------
// RoundToPlace

struct RoundRow {
    const char* name;
    double x;
    double n;
    double expected;
};

// n picks the place 10^(n + 1): -1 rounds to units, -3 to hundredths, 0 to tens and 1 to hundreds.
// Halves go towards plus infinity, so -2.5 becomes -2. Any case whose scaling overflows, and NaN,
// returns 0.
const RoundRow kRoundRows[] = {
    {"HalfGoesUp", 2.5, -1, 3},
    {"NegativeHalfGoesUp", -2.5, -1, -2},
    {"ToHundreds", 1234, 1, 1200},
    {"ToTwoDecimals", 0.125, -3, 0.13},
    {"ToFiveSignificantDigits", 123456, 0, 123460},
    {"ProductOverflows", 1E300, -20, 0},
    {"ScaleOverflows", 1E-320, -400, 0},
    {"QuotientOverflows", std::numeric_limits<double>::max(), 303, 0},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), -3, 0},
};

class RoundToPlaceTest : public ::testing::TestWithParam<RoundRow> {};

TEST_P(RoundToPlaceTest, RoundsHalfUp) {
    const RoundRow& row = GetParam();
    EXPECT_DOUBLE_EQ(RoundToPlace(row.x, row.n), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, RoundToPlaceTest, ::testing::ValuesIn(kRoundRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoundHalfToEvenTest, GoesToTheEvenNeighbour) {
    const struct {
        double value;
        double rounded;
    } rows[] = {{532.5, 532}, {533.5, 534}, {532.49, 532}, {532.51, 533}, {-0.5, 0}, {-1.5, -2}};
    for (const auto& row : rows) EXPECT_EQ(RoundHalfToEven(row.value), row.rounded) << row.value;
}

// TrimmedPlainNumberText is the plain text without its leading blank, and LeadingZeroNumberText
// adds a zero only before a bare point, so -0.5 stays "-.5". TrimBlanks removes only spaces: the
// tab survives, along with the space before it.
TEST(NumberTextHelpersTest, TrimTheBlankAndAddTheLeadingZero) {
    EXPECT_EQ(TrimmedPlainNumberText(0.25), ".25");
    EXPECT_EQ(TrimmedPlainNumberText(-2), "-2");
    EXPECT_EQ(LeadingZeroNumberText(0.25), "0.25");
    EXPECT_EQ(LeadingZeroNumberText(-0.5), "-.5");
    EXPECT_EQ(LeadingZeroNumberText(1), "1");
    EXPECT_EQ(TrimBlanks("  benzene \t "), "benzene \t");
    EXPECT_EQ(TrimBlanks("   "), "");
}

}  // namespace
}  // namespace zelkor
