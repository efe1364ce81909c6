// The language the viewer speaks: the program's interface language, which
// the program keeps in its settings.
#pragma once

#include <QString>

#include "core/Language.h"

class QSettings;

namespace zelkor {

// The interface language stored in the program's settings `settings` (key
// LANG of group SETUP), chosen by the program's own rule (StartLanguageCode,
// with esp.txt looked for in `programFolder`): Spanish for "ESP", English for
// any other code.
Language StoredInterfaceLanguage(const QSettings& settings, const QString& programFolder);

}  // namespace zelkor
