// Feeds arbitrary bytes to the table file reader and to the clipboard paste,
// which share the row-reading rules.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ClipboardText.h"
#include "core/VleFile.h"
#include "core/Windows1252.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = zelkor::Windows1252ToUtf8(bytes);
    const zelkor::VleFileReading reading = zelkor::ReadVleText(text);
    if (reading.rows && zelkor::ReadTableRows(text).size() > zelkor::kVleTableRows)
        __builtin_trap();
    zelkor::PasteTable(zelkor::VleTable::StartupTable(), text);
    return 0;
}
