// lumeq, the report viewer: shows the worked-solution document whose path
// is its one argument. The main program starts it next to itself. It speaks
// the program's interface language, from the program's settings.
#include <QApplication>
#include <QSettings>
#include <QStringList>

#include "core/ProgramSettings.h"
#include "fileio/AtomicFile.h"
#include "qttexts/QtTranslations.h"
#include "viewer/InterfaceLanguage.h"
#include "viewer/QtViewerDialogs.h"
#include "viewer/ReportWindow.h"

int main(int argc, char** argv) {
    // A PDF export past a file-size limit fails with its reason instead of
    // ending the viewer.
    zelkor::IgnoreFileSizeLimitSignal();
    QApplication application(argc, argv);
    const zelkor::SettingsStoreNames& store = zelkor::kProgramSettings;
    QApplication::setApplicationName(QStringLiteral("Zelkor report viewer"));
    QApplication::setOrganizationName(QString::fromLatin1(store.organisation));

    // The program's settings, read once.
    const zelkor::Language language = zelkor::StoredInterfaceLanguage(
        QSettings(QString::fromLatin1(store.organisation), QString::fromLatin1(store.application)),
        QCoreApplication::applicationDirPath());
    // Qt's own texts (its message boxes, file and print dialogs) too.
    zelkor::QtTranslations qtTexts;
    qtTexts.Use(language);

    zelkor::QtViewerDialogs dialogs;
    zelkor::ReportWindow window(dialogs, language);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        dialogs.ShowError(nullptr, window.Texts().errorTitle, window.Texts().usage);
        return 2;
    }
    if (!window.OpenDocument(arguments.at(1))) return 1;
    window.show();
    return QApplication::exec();
}
