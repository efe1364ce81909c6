// The language the viewer speaks: the program's interface language, which
// the program keeps in its settings.
#pragma once

#include <QString>

#include "core/Language.h"

class QSettings;

namespace zelkor {

// The interface language stored in the program's settings `settings` (key
// LANG of group SETUP): Spanish for "ESP", English for any other code. With
// nothing stored, the choice the program makes on its first run: Spanish
// when esp.txt lies in `programFolder`, else English.
Language StoredInterfaceLanguage(const QSettings& settings, const QString& programFolder);

}  // namespace zelkor
