/*
 * Opens the manual and the configured web pages for the help menu, reporting failures in a message
 * box, and sets the help menu's item texts and visibility from the link settings. Texts are set
 * only for Spanish and English; other languages keep the items' existing captions, while
 * visibility still follows which addresses are configured.
 */
#include "gui/help/HelpActions.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include "gui/help/LinkSettings.h"
#include "gui/platform/Interaction.h"

namespace zelkor {

namespace {

void ShowError(Interaction& interaction, QWidget* owner, const QString& text,
               const QString& title) {
    interaction.ShowMessage(owner, text, title, MessageIcon::Exclamation, MessageButtons::Ok);
}

void ShowManualError(Interaction& interaction, QWidget* owner, const QString& path,
                     Language language) {
    // Only the Spanish message adds advice about where the file must be.
    const QString text = language == Language::Spanish
                             ? QStringLiteral("No se encuentra o no se puede abrir el archivo:\n") +
                                   path +
                                   QStringLiteral(
                                       "\nAsegúrese que el archivo existe y que se halla en la "
                                       "carpeta correcta.")
                             : QStringLiteral("Sorry, cannot find/open the file:\n") + path;
    ShowError(interaction, owner, text, QStringLiteral("Error"));
}

}  // namespace

// Builds the manual's file name inside programFolder; for example, folder "C:/Zelkor" with Spanish
// gives "C:/Zelkor/Manual_Zelkor_ES.pdf". Every language but Spanish gets the English manual.
QString ManualPath(const QString& programFolder, Language language) {
    const QString suffix =
        language == Language::Spanish ? QStringLiteral("_ES") : QStringLiteral("_EN");
    return QDir::cleanPath(
        QDir(programFolder)
            .filePath(QStringLiteral("Manual_Zelkor") + suffix + QStringLiteral(".pdf")));
}

void OpenManual(Interaction& interaction, QWidget* owner, const QString& programFolder,
                Language language) {
    const QString path = ManualPath(programFolder, language);
    // A missing file is reported without trying to open it, and an existing file that fails to
    // open gets the same message.
    if (!QFileInfo(path).isFile() || !interaction.OpenUrl(path))
        ShowManualError(interaction, owner, path, language);
}

void OpenWebPage(Interaction& interaction, QWidget* owner, const QString& address,
                 Language language) {
    // An empty address means the page is not configured and is passed over silently. German and
    // Other show no error when opening fails.
    if (address.isEmpty() || interaction.OpenUrl(address)) return;
    switch (language) {
        case Language::Spanish:
            ShowError(interaction, owner,
                      QStringLiteral("No se puede abrir la página ") + address +
                          QStringLiteral("\nAsegúrese de tener una conexión activa a internet y "
                                         "un navegador instalado."),
                      QStringLiteral("No se puede abrir la página"));
            break;
        case Language::English:
            ShowError(interaction, owner,
                      QStringLiteral("Error: Unable to open the page ") + address,
                      QStringLiteral("Unable to open the page"));
            break;
        case Language::German:
        case Language::Other:
            break;
    }
}

void OpenHomePage(Interaction& interaction, QWidget* owner, const LinkSettings& links,
                  Language language) {
    OpenWebPage(interaction, owner, links.homePage.For(language), language);
}

void OpenOtherPage(Interaction& interaction, QWidget* owner, const LinkSettings& links,
                   std::size_t index, Language language) {
    // An index past the configured pages does nothing.
    if (index >= links.otherPages.size()) return;
    OpenWebPage(interaction, owner, links.otherPages[index].address.For(language), language);
}

// Doubles each ampersand so the menu shows it literally instead of taking the next letter as a
// shortcut; for example, "R&D" becomes "R&&D".
QString LiteralMenuText(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void ApplyHelpMenuLinks(const HelpMenuLinkItems& items, const LinkSettings& links,
                        Language language) {
    const bool english = language == Language::English;
    // For German and Other, the item texts set elsewhere stay; only visibility is updated.
    const bool known = english || language == Language::Spanish;

    if (items.homePage) {
        const QString home = links.homePage.For(language);
        if (known)
            items.homePage->setText(
                (english ? QStringLiteral("Home &page: ") : QStringLiteral("Página web: ")) +
                SiteAddressForMenu(home) + QStringLiteral("..."));
        items.homePage->setVisible(!home.isEmpty());
    }

    bool anyOtherPage = false;
    for (std::size_t i = 0; i < items.otherPages.size(); ++i) {
        QAction* const item = items.otherPages[i];
        if (!item) continue;
        // Expects links.otherPages to have at least as many entries as items.otherPages, because
        // it is indexed without a check.
        const WebItem& page = links.otherPages[i];
        const QString address = page.address.For(language);
        const QString caption = page.caption.For(language);
        // A page configured without a caption still says where it leads.
        if (known)
            item->setText(
                LiteralMenuText(caption.isEmpty() ? AddressWithoutScheme(address) : caption));
        item->setVisible(!address.isEmpty());
        anyOtherPage = anyOtherPage || !address.isEmpty();
    }

    if (items.otherPagesHeading) {
        const QString heading = links.otherPagesHeading.For(language);
        if (known) items.otherPagesHeading->setText(LiteralMenuText(heading));
        // The heading is shown only when at least one other page has an address and the heading
        // itself has text.
        items.otherPagesHeading->setVisible(anyOtherPage && !heading.isEmpty());
    }
}

}  // namespace zelkor
