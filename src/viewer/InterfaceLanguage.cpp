#include "viewer/InterfaceLanguage.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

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

}  // namespace zelkor
