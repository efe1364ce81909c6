// What the program and the report viewer alike read at start: where the
// program keeps its per-user settings, and the interface language it starts
// in from the stored LANG code.
#pragma once

#include <string_view>

namespace zelkor {

// The settings store's organisation and application names (Qt's QSettings:
// ~/.config/Zelkor/Zelkor.conf on Linux).
struct SettingsStoreNames {
    const char* organisation;
    const char* application;
};
inline constexpr SettingsStoreNames kProgramSettings{"Zelkor", "Zelkor"};

// The file in the program's folder whose presence makes a first run Spanish.
inline constexpr char kSpanishMarkerFile[] = "esp.txt";

// The LANG code the interface starts with: the stored code as it is (also
// one the program has no texts for); on a first run, with nothing stored
// ("?"), "ESP" when kSpanishMarkerFile lies in the program's folder, else
// "ENG". The first run's choice is stored only at exit, so a later esp.txt
// never overrides what the user last used.
constexpr std::string_view StartLanguageCode(std::string_view stored, bool spanishMarkerExists) {
    if (stored != "?") return stored;
    return spanishMarkerExists ? "ESP" : "ENG";
}

}  // namespace zelkor
