// The addresses the Help menu and the About window open, with the captions
// of the Help menu's further pages: read once at start-up from the settings
// group LINKS. Every value is empty unless the installation configures it,
// and an item without an address is not shown.
#pragma once

#include <QString>
#include <array>

#include "core/Language.h"

namespace zelkor {

class SettingsStore;

// A text in the two interface languages.
struct LocalisedText {
    QString spanish;
    QString english;

    // The Spanish text for Spanish, the English one for English; empty for
    // any other language (the Help menu's pages have no other texts).
    QString For(Language language) const;
};

// One of the Help menu's further pages: its caption and the page it opens.
struct WebItem {
    LocalisedText caption;
    LocalisedText address;  // http or https address
};

struct LinkSettings {
    LocalisedText homePage;             // http or https address of the home page
    QString siteName;                   // shown on the About window's web link
    QString mailAddress;                // the About window's mail link, without "mailto:"
    LocalisedText otherPagesHeading;    // heading of the further pages, no action of its own
    std::array<WebItem, 4> otherPages;  // mnu_Ayuda_OTROS_SOLK, _TAMB, _RUNE, _URDO in this order
};

// Keys of group LINKS: HomePage_ESP, HomePage_ENG, SiteName, MailAddress,
// OtherPagesHeading_ESP, OtherPagesHeading_ENG and, for n = 1 to 4,
// OtherPage<n>Caption_ESP, OtherPage<n>Caption_ENG, OtherPage<n>_ESP and
// OtherPage<n>_ENG. A web address that is not http or https, and a mail
// address that is not a plain user@host, read as empty: the desktop would
// otherwise open whatever the text names, programs included.
LinkSettings ReadLinkSettings(SettingsStore& settings);

// `address` without its scheme: "https://www.example.org/es/" gives
// "www.example.org/es/"; a text without "://" stays as it is.
QString AddressWithoutScheme(const QString& address);

// The site's address as the Help menu's home-page item shows it: the host
// of `address` ("www.example.org"), or the address without its scheme when
// it names no host.
QString SiteAddressForMenu(const QString& address);

}  // namespace zelkor
