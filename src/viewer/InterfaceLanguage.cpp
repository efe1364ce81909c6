#include "viewer/InterfaceLanguage.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <string>

#include "core/ProgramSettings.h"

namespace zelkor {

Language StoredInterfaceLanguage(const QSettings& settings, const QString& programFolder) {
    const std::string stored =
        settings.value(QStringLiteral("SETUP/LANG"), QStringLiteral("?")).toString().toStdString();
    const bool spanishMarker =
        QFileInfo::exists(QDir(programFolder).filePath(QString::fromLatin1(kSpanishMarkerFile)));
    // The program has no report for the other codes; the viewer speaks English.
    return ParseLanguage(StartLanguageCode(stored, spanishMarker)) == Language::Spanish
               ? Language::Spanish
               : Language::English;
}

}  // namespace zelkor
