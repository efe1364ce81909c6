// lumeq, the report viewer: shows the worked-solution document whose path
// is its one argument. The main program starts it next to itself.
#include <QApplication>
#include <QLocale>
#include <QStringList>

#include "viewer/QtViewerDialogs.h"
#include "viewer/ReportWindow.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelkor report viewer"));
    QApplication::setOrganizationName(QStringLiteral("Zelkor"));

    zelkor::QtViewerDialogs dialogs;
    zelkor::ReportWindow window(dialogs);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        dialogs.ShowError(nullptr, window.Texts().errorTitle, window.Texts().usage);
        return 2;
    }
    if (!window.OpenDocument(arguments.at(1))) return 1;
    window.show();
    return QApplication::exec();
}
