#include "core/Windows1252.h"

#include <array>
#include <cstdint>

namespace zelkor {

namespace {

// Characters of the bytes 0x80 to 0x9F; the rest of the code page is Latin-1,
// where byte and code point agree.
constexpr std::array<char32_t, 32> kHighControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

constexpr char kUnmappable = '?';

char32_t CodePointOfByte(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControlBlock[byte - 0x80];
    return byte;
}

// The Windows-1252 byte of a code point, or kUnmappable.
char ByteOfCodePoint(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<char>(codePoint);
    }
    for (std::size_t i = 0; i < kHighControlBlock.size(); ++i) {
        if (kHighControlBlock[i] == codePoint) return static_cast<char>(0x80 + i);
    }
    return kUnmappable;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        // Every character of the code page lies in the Basic Multilingual Plane.
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Decodes the UTF-8 sequence at text[pos]; sets `length` to the bytes it
// takes. A malformed sequence (bad lead byte, missing continuation, overlong
// form, surrogate, beyond U+10FFFF) decodes as one invalid byte.
constexpr char32_t kInvalidSequence = 0xFFFFFFFF;

char32_t DecodeUtf8(std::string_view text, std::size_t pos, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    length = 1;
    if (lead < 0x80) return lead;

    std::size_t continuationCount = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        continuationCount = 1;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        continuationCount = 2;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        continuationCount = 3;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        return kInvalidSequence;
    }
    if (pos + continuationCount >= text.size()) return kInvalidSequence;
    for (std::size_t i = 1; i <= continuationCount; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return kInvalidSequence;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return kInvalidSequence;
    }
    length = continuationCount + 1;
    return codePoint;
}

}  // namespace

std::string Utf8ToWindows1252(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::size_t length = 1;
        const char32_t codePoint = DecodeUtf8(utf8, pos, length);
        bytes += codePoint == kInvalidSequence ? kUnmappable : ByteOfCodePoint(codePoint);
        pos += length;
    }
    return bytes;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (const char byte : bytes) {
        AppendUtf8(utf8, CodePointOfByte(static_cast<unsigned char>(byte)));
    }
    return utf8;
}

}  // namespace zelkor
