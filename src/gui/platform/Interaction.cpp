// The real, Qt-backed interaction and settings store.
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

#include "core/ProgramSettings.h"

namespace zelkor {

namespace {

// Exclamation maps to Qt's Warning icon. None, and any value outside the enum, falls through to
// NoIcon.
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

}  // namespace

// The box is created without buttons, and the button set is added by case. Yes is the default for
// the Yes/No sets and Ok for OkCancel; a lone Ok sets no default.
MessageAnswer QtInteraction::ShowMessage(QWidget* parent, const QString& text, const QString& title,
                                         MessageIcon icon, MessageButtons buttons) {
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
    // exec returns the standard button that closed the box. For a box with Ok only, every other
    // result maps to Ok, so its callers never get Cancel.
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

QString QtInteraction::AskOpenFileName(QWidget* parent, const QString& title,
                                       const QString& startFolder, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, startFolder, filter);
}

QString QtInteraction::AskSaveFileName(QWidget* parent, const QString& title,
                                       const QString& startFolder, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, startFolder, filter);
}

// The return value is QDialog's result code, Accepted or Rejected.
int QtInteraction::RunModal(QDialog& dialog) { return dialog.exec(); }

// The program runs on its own: the call does not wait for it, and its exit status is never
// collected.
bool QtInteraction::StartProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

bool QtInteraction::OpenUrl(const QString& url) {
    // A path on disk (the user manuals) opens as a local file; everything
    // else (web pages, mailto: links) as the address it is.
    const QFileInfo file(url);
    if (file.isAbsolute() && !url.contains(QStringLiteral("://")))
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::cleanPath(url)));
    return QDesktopServices::openUrl(QUrl::fromUserInput(url));
}

QtSettingsStore::QtSettingsStore() = default;

QtSettingsStore::~QtSettingsStore() = default;

// Keys sit under the SETUP group, so "Language" is stored as "SETUP/Language"; `defaultValue` is
// returned when the key is absent.
QString QtSettingsStore::Read(const QString& key, const QString& defaultValue) {
    return Settings().value(QStringLiteral("SETUP/") + key, defaultValue).toString();
}

// sync writes the value to storage at once, instead of when the QSettings object is destroyed or
// reset.
void QtSettingsStore::Write(const QString& key, const QString& value) {
    QSettings& settings = Settings();
    settings.setValue(QStringLiteral("SETUP/") + key, value);
    settings.sync();
}

// Unlike Read, no SETUP prefix is added: ("LINKS", "Help") reads "LINKS/Help".
QString QtSettingsStore::ReadInGroup(const QString& group, const QString& key,
                                     const QString& defaultValue) {
    const QVariant value = Settings().value(group + QLatin1Char('/') + key, defaultValue);
    // These groups are written by hand, where an unquoted comma makes a
    // list of the text ("Other programs, tools"); it reads back whole.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    // Any other stored type is converted to its string form; a missing key yields `defaultValue`.
    return value.toString();
}

// The QSettings object is created on first use. When an application object exists, a zero-delay
// timer drops it on the next pass of the event loop, so each pass reads the stored file afresh.
// Without an application, one object lasts as long as the store.
QSettings& QtSettingsStore::Settings() {
    if (!settings_) {
        settings_ = std::make_unique<QSettings>(QString::fromLatin1(kProgramSettings.organisation),
                                                QString::fromLatin1(kProgramSettings.application));
        if (QCoreApplication::instance() != nullptr) {
            // The next read or write opens the file afresh.
            if (!reopenContext_) reopenContext_ = std::make_unique<QObject>();
            // reopenContext_ is the timer's context object: when the store is destroyed, the
            // context goes with it and Qt drops the pending call, so the lambda never runs on a
            // destroyed `this`.
            QTimer::singleShot(0, reopenContext_.get(), [this] { settings_.reset(); });
        }
    }
    return *settings_;
}

}  // namespace zelkor
