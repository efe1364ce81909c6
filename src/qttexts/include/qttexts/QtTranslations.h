// Qt's own texts in the interface language: the buttons and labels of its
// message boxes and file dialogs, the line edits' menus. They come from the
// catalogues Qt ships (qtbase_es.qm, ...); English is Qt's own language and
// needs none. The program state holds the one the program runs with, and
// the language switches change it; the report viewer holds its own.
#pragma once

#include <QString>
#include <memory>

#include "core/Language.h"

class QTranslator;

namespace zelkor {

class QtTranslations {
  public:
    // The catalogues in the folder Qt was installed with.
    QtTranslations();
    // The catalogues in `folder`.
    explicit QtTranslations(QString folder);
    // Takes its catalogue off the application.
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Puts the catalogue of `language` on the application in place of the
    // one before. Spanish has one; English and the languages the interface
    // has no texts of its own for keep Qt's English, as does Spanish when
    // its catalogue is missing or unreadable.
    void Use(Language language);

    // The language of the catalogue on the application; English when none is.
    Language InUse() const { return inUse_; }

  private:
    QString folder_;
    Language inUse_ = Language::English;
    std::unique_ptr<QTranslator> translator_;
};

}  // namespace zelkor
