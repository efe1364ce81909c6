/*
 * Checks the conversion between UTF-8 and Windows-1252 in both directions. Parameterized cases
 * must round-trip exactly. Characters outside the code page and malformed UTF-8 both turn into
 * question marks. All 256 byte values must survive a trip to UTF-8 and back.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/Windows1252.h"

namespace zelkor {
namespace {

struct CodePageCase {
    const char* name;
    std::string utf8;
    std::string bytes;
};

// Names each case in the output of a failing test.
void PrintTo(const CodePageCase& c, std::ostream* out) { *out << c.name; }

class Windows1252RoundTrip : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(Windows1252RoundTrip, ConvertsBothWays) {
    const CodePageCase& c = GetParam();
    EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.bytes);
    EXPECT_EQ(Windows1252ToUtf8(c.bytes), c.utf8);
}

// Bytes with no character in the code page map to control characters of the same number and back,
// which is what lets every byte round-trip in the last test.
INSTANTIATE_TEST_SUITE_P(
    Characters, Windows1252RoundTrip,
    ::testing::Values(CodePageCase{"Ascii", "<A=Benzene>\r\n0\t.5", "<A=Benzene>\r\n0\t.5"},
                      CodePageCase{"Latin1Letters", "Etanol \xC3\xB1 \xC3\xA1\xC3\xBC",
                                   "Etanol \xF1 \xE1\xFC"},
                      CodePageCase{"NonBreakingSpaceAndYDiaeresis", "\xC2\xA0\xC3\xBF", "\xA0\xFF"},
                      CodePageCase{"EuroSign", "\xE2\x82\xAC", "\x80"},
                      CodePageCase{"OeLigatureAndDagger", "\xC5\x93\xE2\x80\xA0", "\x9C\x86"},
                      CodePageCase{"UnassignedBytesKeptAsControls", "\xC2\x81\xC2\x9D", "\x81\x9D"},
                      CodePageCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Windows1252Test, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // Greek alpha (2 bytes), a CJK ideograph (3 bytes), an emoji (4 bytes).
    EXPECT_EQ(Utf8ToWindows1252("a\xCE\xB1 \xE4\xB8\xAD \xF0\x9F\x98\x80!"), "a? ? ?!");
}

TEST(Windows1252Test, MalformedUtf8BecomesOneQuestionMarkPerByte) {
    EXPECT_EQ(Utf8ToWindows1252("x\xF1y"), "x?y");        // a Latin-1 byte, not UTF-8
    EXPECT_EQ(Utf8ToWindows1252("\xC3"), "?");            // truncated at the end
    EXPECT_EQ(Utf8ToWindows1252("\xC0\xAF"), "??");       // overlong "/"
    EXPECT_EQ(Utf8ToWindows1252("\xED\xA0\x80"), "???");  // a surrogate
}

TEST(Windows1252Test, EveryByteSurvivesARoundTrip) {
    std::string allBytes;
    for (int byte = 0; byte < 256; ++byte) allBytes += static_cast<char>(byte);
    // Decoding comes first here because the other order loses information: UTF-8 characters
    // outside the code page become ?.
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(allBytes)), allBytes);
}

}  // namespace
}  // namespace zelkor
