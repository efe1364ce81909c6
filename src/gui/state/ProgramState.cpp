/*
 * Resolves the program folder, using an override when one is set and the executable's directory
 * otherwise, and keeps the interface language as an enum plus the raw text of any code the enum
 * does not know. ReadInterfaceLanguage combines the stored LANG setting with whether the Spanish
 * marker file exists, then stores the chosen code.
 */
#include "gui/state/ProgramState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "core/ProgramSettings.h"
#include "gui/platform/Interaction.h"

namespace zelkor {

QString ProgramState::ProgramFolder() const {
    if (!programFolderOverride.isEmpty()) return programFolderOverride;
    return QCoreApplication::applicationDirPath();
}

QString ProgramState::LanguageCode() const {
    if (language == Language::Other) return otherLanguageCode;
    const std::string_view code = zelkor::LanguageCode(language);
    return QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
}

void ProgramState::SetLanguageCode(const QString& code) {
    language = ParseLanguage(code.toStdString());
    // Clearing the code for known languages keeps LanguageCode from returning a stale code.
    otherLanguageCode = language == Language::Other ? code : QString();
}

void ReadInterfaceLanguage(ProgramState& state, SettingsStore& settings) {
    const std::string stored =
        settings.Read(QStringLiteral("LANG"), QStringLiteral("?")).toStdString();
    // The marker is looked up in ProgramFolder, so any folder override must be set before this
    // call.
    const bool spanishMarker = QFileInfo::exists(
        QDir(state.ProgramFolder()).filePath(QString::fromLatin1(kSpanishMarkerFile)));
    const std::string_view code = StartLanguageCode(stored, spanishMarker);
    state.SetLanguageCode(QString::fromUtf8(code.data(), qsizetype(code.size())));
}

}  // namespace zelkor
