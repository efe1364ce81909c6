// The one seam through which every modal interaction of the program passes
// (message boxes, file dialogs, modal windows, the report viewer, links), so
// that tests can replace it and drive every dialog flow headlessly.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace zelkor {

// Buttons and icons of a message box, as the program uses them.
enum class MessageIcon { None, Information, Exclamation, Question, Critical };
enum class MessageButtons { Ok, YesNoCancel, YesNo, OkCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

class Interaction {
  public:
    virtual ~Interaction() = default;

    // A modal message box; returns the button the user chose.
    virtual MessageAnswer ShowMessage(QWidget* parent, const QString& text, const QString& title,
                                      MessageIcon icon, MessageButtons buttons) = 0;

    // File dialogs; an empty result means the user cancelled.
    virtual QString AskOpenFileName(QWidget* parent, const QString& title,
                                    const QString& startFolder, const QString& filter) = 0;
    virtual QString AskSaveFileName(QWidget* parent, const QString& title,
                                    const QString& startFolder, const QString& filter) = 0;

    // Runs a window of the program modally (table editor, print dialog) and
    // returns QDialog's result code.
    virtual int RunModal(QDialog& dialog) = 0;

    // Starts `program` with `arguments`, each passed as one argument, never
    // through a shell. Returns false when the program could not be started.
    virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;

    // Opens a document, web page or mail link with the desktop's handler.
    virtual bool OpenUrl(const QString& url) = 0;
};

// The interaction in force: the real, Qt-backed one unless a test installed
// its own with SetInteraction.
Interaction& CurrentInteraction();
// Installs `interaction` (nullptr restores the real one); returns the previous
// installed one, if any.
std::unique_ptr<Interaction> SetInteraction(std::unique_ptr<Interaction> interaction);

// The per-user settings store (application "Zelkor", group "SETUP").
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual QString Read(const QString& key, const QString& defaultValue) = 0;
    virtual void Write(const QString& key, const QString& value) = 0;

    // Reads `key` of another group of the same store (the link settings of
    // group LINKS). A store that keeps one flat list of keys, as the tests'
    // store does, finds it as "GROUP/KEY".
    virtual QString ReadInGroup(const QString& group, const QString& key,
                                const QString& defaultValue) {
        return Read(group + QLatin1Char('/') + key, defaultValue);
    }
};

SettingsStore& CurrentSettingsStore();
std::unique_ptr<SettingsStore> SetSettingsStore(std::unique_ptr<SettingsStore> store);

}  // namespace zelkor
