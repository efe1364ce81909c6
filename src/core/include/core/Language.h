// The interface language. Settings store it as "ESP" or "ENG" (key LANG);
// "DEU" only changes the About window's link messages, and any other stored
// code is kept as it is and written back unchanged.
#pragma once

#include <string_view>

namespace zelkor {

enum class Language {
    Spanish,  // "ESP"
    English,  // "ENG"
    German,   // "DEU": only the About window's link messages have its texts
    Other,    // any other stored code: most texts have no branch for it
};

// The language a stored LANG code names; Other for any code but the three.
constexpr Language ParseLanguage(std::string_view code) {
    if (code == "ESP") return Language::Spanish;
    if (code == "ENG") return Language::English;
    if (code == "DEU") return Language::German;
    return Language::Other;
}

// Whether the interface has texts of its own in `language`: Spanish and
// English do; German and other codes leave most texts as they are.
constexpr bool HasInterfaceTexts(Language language) {
    return language == Language::Spanish || language == Language::English;
}

// The stored code of a known language; empty for Other.
constexpr std::string_view LanguageCode(Language language) {
    switch (language) {
        case Language::Spanish:
            return "ESP";
        case Language::English:
            return "ENG";
        case Language::German:
            return "DEU";
        case Language::Other:
            break;
    }
    return {};
}

}  // namespace zelkor
