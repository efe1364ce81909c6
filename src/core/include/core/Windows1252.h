// Conversion between the UTF-8 text the program holds and the Windows-1252
// bytes its table and project files hold, so the files stay readable by the
// Windows builds of the program.
#pragma once

#include <string>
#include <string_view>

namespace zelkor {

// Windows-1252 bytes of a UTF-8 text. A character that Windows-1252 cannot
// hold, and every byte of a malformed UTF-8 sequence, becomes "?".
std::string Utf8ToWindows1252(std::string_view utf8);

// UTF-8 text of Windows-1252 bytes. Every byte has a character: the five
// bytes the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to
// the control characters of the same number, as Windows maps them, so a
// round trip gives the bytes back unchanged.
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace zelkor
