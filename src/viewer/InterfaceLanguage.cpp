#include "viewer/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace zelkor {

Language StoredInterfaceLanguage(const QSettings& settings, const QString& programFolder) {
    const QString stored =
        settings.value(QStringLiteral("SETUP/LANG"), QStringLiteral("?")).toString();
    if (stored == QLatin1String("?")) {
        return QFileInfo::exists(QDir(programFolder).filePath(QStringLiteral("esp.txt")))
                   ? Language::Spanish
                   : Language::English;
    }
    // The program has no report for the other codes; the viewer speaks English.
    return ParseLanguage(stored.toStdString()) == Language::Spanish ? Language::Spanish
                                                                    : Language::English;
}

bool InstallQtTranslation(QTranslator& translator, Language language, const QString& folder) {
    if (language != Language::Spanish) return false;
    // The catalogue of the Qt modules the viewer uses (core, widgets, printing).
    return translator.load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"),
                           QStringLiteral("_"), folder) &&
           QCoreApplication::installTranslator(&translator);
}

}  // namespace zelkor
