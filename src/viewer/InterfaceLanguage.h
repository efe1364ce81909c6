// The language the viewer speaks: the program's interface language, which
// the program keeps in its settings, and Qt's own texts (the buttons and
// labels of the message boxes, file and print dialogs) in that language.
#pragma once

#include <QString>

#include "core/Language.h"

class QSettings;
class QTranslator;

namespace zelkor {

// The interface language stored in the program's settings `settings` (key
// LANG of group SETUP): Spanish for "ESP", English for any other code. With
// nothing stored, the choice the program makes on its first run: Spanish
// when esp.txt lies in `programFolder`, else English.
Language StoredInterfaceLanguage(const QSettings& settings, const QString& programFolder);

// Loads Qt's own catalogue for `language` from `folder` into `translator`
// and puts it on the application; English needs none. False when Qt's
// texts stay English.
bool InstallQtTranslation(QTranslator& translator, Language language, const QString& folder);

}  // namespace zelkor
