// The Help menu's actions: the user manual of the interface language, the
// home page and the further pages of the link settings, with the messages
// that tell the user when the desktop cannot open them; and the captions and
// visibility of the menu's link items.
#pragma once

#include <QString>
#include <array>
#include <cstddef>

#include "core/Language.h"

class QAction;
class QWidget;

namespace zelkor {

class Interaction;
struct LinkSettings;

// Full path of the user manual for `language` in `programFolder`:
// Manual_Zelkor_ES.pdf for Spanish, Manual_Zelkor_EN.pdf for every other
// language (there is no German manual, and the English one reads best).
QString ManualPath(const QString& programFolder, Language language);

// Each action opens its document or page, and tells its failure, through
// `interaction`.

// Opens the manual with the desktop's PDF viewer (mnu_Ayuda_Manual_Click).
// A manual that is not a file in the folder is reported without asking the
// desktop, which would start a viewer and report success for a missing file.
void OpenManual(Interaction& interaction, QWidget* owner, const QString& programFolder,
                Language language);

// Opens a web page (AbrirPaginaWEB) and tells the user, in Spanish or
// English, when that fails. An empty address does nothing.
void OpenWebPage(Interaction& interaction, QWidget* owner, const QString& address,
                 Language language);

// mnu_Ayuda_WEB_Click: the home page of the language.
void OpenHomePage(Interaction& interaction, QWidget* owner, const LinkSettings& links,
                  Language language);

// mnu_Ayuda_OTROS_SOLK, _TAMB, _RUNE and _URDO (index 0 to 3): the further
// page of the language.
void OpenOtherPage(Interaction& interaction, QWidget* owner, const LinkSettings& links,
                   std::size_t index, Language language);

// The Help menu's items that the link settings fill.
struct HelpMenuLinkItems {
    QAction* homePage = nullptr;              // mnu_Ayuda_WEB
    QAction* otherPagesHeading = nullptr;     // mnu_Ayuda_OTROS
    std::array<QAction*, 4> otherPages = {};  // mnu_Ayuda_OTROS_SOLK, _TAMB, _RUNE, _URDO
};

// `text` as a menu item shows it letter for letter: a configured caption or
// address is no shortcut mark-up, so "Tom & Jerry" and "?a=1&b=2" keep their
// "&" (doubled here) instead of underlining the letter after it.
QString LiteralMenuText(QString text);

// Sets the items' captions for Spanish or English and shows only the items
// that have an address in that language; the configured texts show
// literally (LiteralMenuText); the heading shows while any of the
// four pages does and it has a caption.
void ApplyHelpMenuLinks(const HelpMenuLinkItems& items, const LinkSettings& links,
                        Language language);

}  // namespace zelkor
