// Feeds arbitrary bytes to the project file reader as the program does:
// Windows-1252 turned into UTF-8, then tags and the table block.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/ProjectFile.h"
#include "core/Windows1252.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const zelkor::ProjectReading reading =
        zelkor::ReadProjectText(zelkor::Windows1252ToUtf8(bytes), zelkor::Language::English);
    if (reading.blockFound && reading.acceptance.outcome == zelkor::AcceptanceOutcome::Accepted &&
        (reading.acceptance.table.lastRow < 1 ||
         reading.acceptance.table.lastRow >= zelkor::kVleTableRows))
        __builtin_trap();
    return 0;
}
