#include "qttexts/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <utility>

namespace zelkor {

QtTranslations::QtTranslations()
    : QtTranslations(QLibraryInfo::path(QLibraryInfo::TranslationsPath)) {}

QtTranslations::QtTranslations(QString folder) : folder_(std::move(folder)) {}

QtTranslations::~QtTranslations() = default;

void QtTranslations::Use(Language language) {
    // Only the Spanish interface has a catalogue; every other keeps English.
    const Language wanted = language == Language::Spanish ? Language::Spanish : Language::English;
    // Installing sends every widget a language change: none when nothing changes.
    if (wanted == inUse_) return;
    // Deleting the translator takes it off the application.
    translator_.reset();
    inUse_ = Language::English;
    if (wanted == Language::English) return;

    auto translator = std::make_unique<QTranslator>();
    // The catalogue of the Qt modules the program uses (core, widgets,
    // printing); a missing one leaves Qt's English.
    if (!translator->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"),
                          QStringLiteral("_"), folder_) ||
        !QCoreApplication::installTranslator(translator.get())) {
        return;
    }
    translator_ = std::move(translator);
    inUse_ = Language::Spanish;
}

}  // namespace zelkor
