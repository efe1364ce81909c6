// The real, Qt-backed interaction and settings store, and the switch that
// lets tests put their own in place.
#include "gui/platform/Interaction.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTimer>
#include <QUrl>

namespace zelkor {

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// Message boxes, file dialogs and modal windows of the desktop.
class QtInteraction final : public Interaction {
  public:
    MessageAnswer ShowMessage(QWidget* parent, const QString& text, const QString& title,
                              MessageIcon icon, MessageButtons buttons) override {
        QMessageBox box(ToQtIcon(icon), title, text, QMessageBox::NoButton, parent);
        switch (buttons) {
            case MessageButtons::Ok:
                box.setStandardButtons(QMessageBox::Ok);
                break;
            case MessageButtons::YesNoCancel:
                box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
                box.setDefaultButton(QMessageBox::Yes);
                break;
            case MessageButtons::YesNo:
                box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
                box.setDefaultButton(QMessageBox::Yes);
                break;
            case MessageButtons::OkCancel:
                box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
                box.setDefaultButton(QMessageBox::Ok);
                break;
        }
        switch (box.exec()) {
            case QMessageBox::Yes:
                return MessageAnswer::Yes;
            case QMessageBox::No:
                return MessageAnswer::No;
            case QMessageBox::Ok:
                return MessageAnswer::Ok;
            default:
                // The close box and Escape count as Cancel, as on the desktop.
                return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
        }
    }

    QString AskOpenFileName(QWidget* parent, const QString& title, const QString& startFolder,
                            const QString& filter) override {
        return QFileDialog::getOpenFileName(parent, title, startFolder, filter);
    }

    QString AskSaveFileName(QWidget* parent, const QString& title, const QString& startFolder,
                            const QString& filter) override {
        return QFileDialog::getSaveFileName(parent, title, startFolder, filter);
    }

    int RunModal(QDialog& dialog) override { return dialog.exec(); }

    bool StartProgram(const QString& program, const QStringList& arguments) override {
        return QProcess::startDetached(program, arguments);
    }

    bool OpenUrl(const QString& url) override {
        // A path on disk (the user manuals) opens as a local file; everything
        // else (web pages, mailto: links) as the address it is.
        const QFileInfo file(url);
        if (file.isAbsolute() && !url.contains(QStringLiteral("://")))
            return QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::cleanPath(url)));
        return QDesktopServices::openUrl(QUrl::fromUserInput(url));
    }
};

// The per-user settings of application "Zelkor": group "SETUP", and the
// link settings of group "LINKS".
class QtSettingsStore final : public SettingsStore {
  public:
    QString Read(const QString& key, const QString& defaultValue) override {
        return Settings().value(QStringLiteral("SETUP/") + key, defaultValue).toString();
    }

    void Write(const QString& key, const QString& value) override {
        QSettings& settings = Settings();
        settings.setValue(QStringLiteral("SETUP/") + key, value);
        settings.sync();
    }

    QString ReadInGroup(const QString& group, const QString& key,
                        const QString& defaultValue) override {
        const QVariant value = Settings().value(group + QLatin1Char('/') + key, defaultValue);
        // These groups are written by hand, where an unquoted comma makes a
        // list of the text ("Other programs, tools"); it reads back whole.
        if (value.typeId() == QMetaType::QStringList)
            return value.toStringList().join(QStringLiteral(", "));
        return value.toString();
    }

    // The next read or write opens the file afresh, where the settings
    // path then in force puts it.
    void Reopen() { settings_.reset(); }

  private:
    // One open file serves a run of reads and writes (the start's thirty or
    // so) until the event loop runs again, so that later reads see what
    // another copy of the program wrote meanwhile.
    QSettings& Settings() {
        if (!settings_) {
            settings_ =
                std::make_unique<QSettings>(QStringLiteral("Zelkor"), QStringLiteral("Zelkor"));
            if (QCoreApplication* application = QCoreApplication::instance())
                QTimer::singleShot(0, application, [this] { Reopen(); });
        }
        return *settings_;
    }

    std::unique_ptr<QSettings> settings_;
};

QtSettingsStore& RealSettingsStore() {
    static QtSettingsStore real;
    return real;
}

std::unique_ptr<Interaction>& InstalledInteraction() {
    static std::unique_ptr<Interaction> installed;
    return installed;
}

std::unique_ptr<SettingsStore>& InstalledSettingsStore() {
    static std::unique_ptr<SettingsStore> installed;
    return installed;
}

}  // namespace

Interaction& CurrentInteraction() {
    if (InstalledInteraction()) return *InstalledInteraction();
    static QtInteraction real;
    return real;
}

std::unique_ptr<Interaction> SetInteraction(std::unique_ptr<Interaction> interaction) {
    std::unique_ptr<Interaction> previous = std::move(InstalledInteraction());
    InstalledInteraction() = std::move(interaction);
    return previous;
}

SettingsStore& CurrentSettingsStore() {
    if (InstalledSettingsStore()) return *InstalledSettingsStore();
    return RealSettingsStore();
}

std::unique_ptr<SettingsStore> SetSettingsStore(std::unique_ptr<SettingsStore> store) {
    // The real store, when it comes back, reads the settings path in force then.
    RealSettingsStore().Reopen();
    std::unique_ptr<SettingsStore> previous = std::move(InstalledSettingsStore());
    InstalledSettingsStore() = std::move(store);
    return previous;
}

}  // namespace zelkor
