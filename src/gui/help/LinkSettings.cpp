#include "gui/help/LinkSettings.h"

#include <QRegularExpression>
#include <QUrl>

#include "gui/platform/Interaction.h"

namespace zelkor {

namespace {

const QString kGroup = QStringLiteral("LINKS");

QString ReadText(SettingsStore& settings, const QString& key) {
    return settings.ReadInGroup(kGroup, key, QString()).trimmed();
}

// Keeps `text` only when it is a web page's address; the shell opens any
// scheme it knows, so a "file:" or program address must never get there.
QString WebAddressOrEmpty(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const bool web =
        url.isValid() && !url.host().isEmpty() &&
        (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    return web ? text : QString();
}

// Keeps `text` only when it is a bare mail address, so that nothing can be
// smuggled into the "mailto:" link (further recipients, a subject, a body).
QString MailAddressOrEmpty(const QString& text) {
    // No address, the usual case, needs no pattern compiled at start-up.
    if (text.isEmpty()) return QString();
    static const QRegularExpression mail(
        QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*$"));
    return mail.match(text).hasMatch() ? text : QString();
}

LocalisedText ReadLocalised(SettingsStore& settings, const QString& key) {
    return {ReadText(settings, key + QStringLiteral("_ESP")),
            ReadText(settings, key + QStringLiteral("_ENG"))};
}

LocalisedText ReadWebAddresses(SettingsStore& settings, const QString& key) {
    const LocalisedText read = ReadLocalised(settings, key);
    return {WebAddressOrEmpty(read.spanish), WebAddressOrEmpty(read.english)};
}

}  // namespace

QString LocalisedText::For(Language language) const {
    switch (language) {
        case Language::Spanish:
            return spanish;
        case Language::English:
            return english;
        case Language::German:
        case Language::Other:
            break;
    }
    return QString();
}

LinkSettings ReadLinkSettings(SettingsStore& settings) {
    LinkSettings links;
    links.homePage = ReadWebAddresses(settings, QStringLiteral("HomePage"));
    links.siteName = ReadText(settings, QStringLiteral("SiteName"));
    links.mailAddress = MailAddressOrEmpty(ReadText(settings, QStringLiteral("MailAddress")));
    links.otherPagesHeading = ReadLocalised(settings, QStringLiteral("OtherPagesHeading"));
    for (std::size_t i = 0; i < links.otherPages.size(); ++i) {
        const QString page = QStringLiteral("OtherPage") + QString::number(i + 1);
        links.otherPages[i].caption = ReadLocalised(settings, page + QStringLiteral("Caption"));
        links.otherPages[i].address = ReadWebAddresses(settings, page);
    }
    return links;
}

QString AddressWithoutScheme(const QString& address) {
    const qsizetype separator = address.indexOf(QStringLiteral("://"));
    return separator < 0 ? address : address.mid(separator + 3);
}

QString SiteAddressForMenu(const QString& address) {
    const QString host = QUrl(address).host();
    return host.isEmpty() ? AddressWithoutScheme(address) : host;
}

}  // namespace zelkor
