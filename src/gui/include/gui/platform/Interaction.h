// The one seam through which every modal interaction of the program passes
// (message boxes, file dialogs, modal windows, the report viewer, links), so
// that tests can replace it and drive every dialog flow headlessly.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QDialog;
class QObject;
class QSettings;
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

// The desktop's message boxes, file dialogs and modal windows. The
// program's entry routine makes the one the program uses and hands it in.
class QtInteraction final : public Interaction {
  public:
    MessageAnswer ShowMessage(QWidget* parent, const QString& text, const QString& title,
                              MessageIcon icon, MessageButtons buttons) override;
    QString AskOpenFileName(QWidget* parent, const QString& title, const QString& startFolder,
                            const QString& filter) override;
    QString AskSaveFileName(QWidget* parent, const QString& title, const QString& startFolder,
                            const QString& filter) override;
    int RunModal(QDialog& dialog) override;
    bool StartProgram(const QString& program, const QStringList& arguments) override;
    bool OpenUrl(const QString& url) override;
};

// The per-user settings of application "Zelkor": group "SETUP", and the
// link settings of group "LINKS". The entry routine makes the one the
// program uses and hands it in.
class QtSettingsStore final : public SettingsStore {
  public:
    QtSettingsStore();
    ~QtSettingsStore() override;
    QtSettingsStore(const QtSettingsStore&) = delete;
    QtSettingsStore& operator=(const QtSettingsStore&) = delete;

    QString Read(const QString& key, const QString& defaultValue) override;
    void Write(const QString& key, const QString& value) override;
    QString ReadInGroup(const QString& group, const QString& key,
                        const QString& defaultValue) override;

  private:
    // One open file serves a run of reads and writes (the start's thirty or
    // so) until the event loop runs again, so that later reads see what
    // another copy of the program wrote meanwhile.
    QSettings& Settings();

    std::unique_ptr<QSettings> settings_;
    // Context of the reopening after the event loop ran: the pending
    // reopening goes with the store.
    std::unique_ptr<QObject> reopenContext_;
};

}  // namespace zelkor
