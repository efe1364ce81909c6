// The maker's addresses and the captions of the Help menu's web items: the
// home page, the four other products with their heading, the site's name and
// the mail address that the About window shows. Change them here only.
#pragma once

#include <array>

namespace zelkor {

// A text in the two interface languages (UTF-8).
struct LocalisedText {
    const char* spanish;
    const char* english;
};

// A web item of the Help menu: its caption and the page it opens.
struct WebItem {
    LocalisedText caption;
    LocalisedText address;
};

// The maker's web address as the Help menu shows it ("Home page: " + this + "...").
inline constexpr const char* kMakerWebAddress = "www.tolmirasoftware.com";
inline constexpr LocalisedText kHomePageAddress{"https://www.tolmirasoftware.com/es/",
                                                "https://www.tolmirasoftware.com/en/"};
// Shown on the About window's web link.
inline constexpr const char* kMakerSiteName = "TolmiraSoftware";
inline constexpr const char* kMakerMailAddress = "info@tolmirasoftware.com";

// Heading of the other products in the Help menu (no action of its own).
inline constexpr LocalisedText kOtherProductsHeading{"Otros programas de TolmiraSoftware:",
                                                     "Other programs by TolmiraSoftware:"};

// The items mnu_Ayuda_OTROS_SOLK, _TAMB, _RUNE and _URDO, in this order.
inline constexpr std::array<WebItem, 4> kOtherProducts = {{
    {{"Solkan: Extracción líquido-líquido", "Solkan: Liquid-liquid extraction"},
     {"https://www.tolmirasoftware.com/es/solkan/", "https://www.tolmirasoftware.com/en/solkan/"}},
    {{"Tambor: Filtros rotatorios de vacío", "Tambor: Rotary vacuum drum filters"},
     {"https://www.tolmirasoftware.com/es/tambor/", "https://www.tolmirasoftware.com/en/tambor/"}},
    {{"Runel: Intercambiadores de calor", "Runel: Heat exchangers"},
     {"https://www.tolmirasoftware.com/es/runel/", "https://www.tolmirasoftware.com/en/runel/"}},
    {{"Urdo: Diagrama psicrométrico", "Urdo: Psychrometric chart"},
     {"https://www.tolmirasoftware.com/es/urdo/", "https://www.tolmirasoftware.com/en/urdo/"}},
}};

}  // namespace zelkor
