// The viewer's language: the program's stored interface language, the
// window's own texts and Qt's dialogs in it, the report in its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenuBar>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <ostream>

#include "qttexts/QtTranslations.h"
#include "support/FakeViewerDialogs.h"
#include "support/QtDialogReader.h"
#include "viewer/InterfaceLanguage.h"
#include "viewer/QtViewerDialogs.h"
#include "viewer/ReportWindow.h"

namespace zelkor {
namespace {

using testing::Shows;

// Tests check how the viewer picks its interface language and applies it. Two tables of rows drive
// parameterised suites. The first writes a settings file, and in some rows an esp.txt marker, into
// a temporary folder and asks StoredInterfaceLanguage which language results. The second opens a
// test-data report in a ReportWindow built with fake dialogs and checks its menu, section list,
// laid-out text and suggested PDF path. Two plain tests load Qt's catalogues through
// QtTranslations and read the real dialogs' texts; kDataDir comes from the ZELKOR_TEST_DATA_DIR
// macro.
const QString kDataDir = QStringLiteral(ZELKOR_TEST_DATA_DIR);

struct StoredLanguageRow {
    const char* name;
    const char* stored;  // the program's LANG; null when nothing is stored
    bool spanishMarker;  // esp.txt lies in the program's folder
    Language expected;
};

// A stored code decides alone: ESP gives Spanish without the marker, and ENG gives English despite
// it. DEU and FRA fall back to English. Only when nothing is stored does esp.txt choose Spanish.
const StoredLanguageRow kStoredLanguageRows[] = {
    {"Spanish", "ESP", false, Language::Spanish},
    {"English", "ENG", true, Language::English},
    {"GermanHasNoReportSoEnglish", "DEU", false, Language::English},
    {"UnknownCodeEnglish", "FRA", true, Language::English},
    {"FirstRunWithEspTxtSpanish", nullptr, true, Language::Spanish},
    {"FirstRunEnglish", nullptr, false, Language::English},
};

// gtest finds this overload by argument lookup, so a failing row is printed by its name rather
// than as raw bytes.
void PrintTo(const StoredLanguageRow& row, std::ostream* out) { *out << row.name; }

class StoredLanguage : public ::testing::TestWithParam<StoredLanguageRow> {};

TEST_P(StoredLanguage, FollowsTheProgramsSettings) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Opening for writing creates an empty file that closes at the end of the block; only its
    // presence matters.
    if (GetParam().spanishMarker) {
        QFile marker(folder.filePath(QStringLiteral("esp.txt")));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    // The program's store, as the program writes it.
    QSettings settings(folder.filePath(QStringLiteral("Zelkor.conf")), QSettings::IniFormat);
    // An unrelated key is written in every row, so the first-run rows test a store that holds
    // other settings but no SETUP/LANG.
    settings.setValue(QStringLiteral("SETUP/DecimalSYMBOL"), QStringLiteral(","));
    if (GetParam().stored != nullptr)
        settings.setValue(QStringLiteral("SETUP/LANG"), QString::fromLatin1(GetParam().stored));
    // The folder path is passed as the program's folder, where the marker is looked for.
    EXPECT_EQ(StoredInterfaceLanguage(settings, folder.path()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(InterfaceLanguage, StoredLanguage,
                         ::testing::ValuesIn(kStoredLanguageRows),
                         [](const auto& info) { return std::string(info.param.name); });

struct WindowLanguageRow {
    const char* name;
    Language interface;
    const char* report;  // file in the test data
    const char* fileMenu;
    const char* firstSection;
    const char* suggestedPdf;
    const char* reportLine;  // a line of the laid-out report, in its own language
};

// Each row pairs an interface language with a report in the other language. The menu, section and
// PDF name must follow the interface, while the report line must keep the report's own language.
const WindowLanguageRow kWindowLanguageRows[] = {
    {"EnglishReportInSpanish", Language::Spanish, "report_english.lmq", "&Archivo", "Enunciado",
     "Informe McCabe-Thiele.pdf", "Mole fractions:"},
    // The note in place of a refused picture is part of the report.
    {"SpanishReportInEnglish", Language::English, "report_tokens.lmq", "&File", "Statement",
     "McCabe-Thiele report.pdf", "[Imagen no disponible: ../x.jpg]"},
};

void PrintTo(const WindowLanguageRow& row, std::ostream* out) { *out << row.name; }

class WindowLanguage : public ::testing::TestWithParam<WindowLanguageRow> {};

TEST_P(WindowLanguage, MenusFollowTheInterfaceAndTheReportKeepsItsOwn) {
    const WindowLanguageRow& row = GetParam();
    testing::FakeViewerDialogs dialogs;
    ReportWindow window(dialogs, row.interface);
    ASSERT_TRUE(window.OpenDocument(kDataDir + QLatin1Char('/') + QLatin1String(row.report)));

    // The first menu-bar action is taken as the File menu; its text keeps the & mnemonic marker.
    EXPECT_EQ(window.menuBar()->actions().at(0)->text(), QString::fromUtf8(row.fileMenu));
    EXPECT_EQ(window.SectionList()->item(0)->text(), QString::fromUtf8(row.firstSection));
    // selectedText joins paragraphs with U+2029, so each expected report line must lie within one
    // paragraph.
    QTextCursor all(window.LaidOutDocument());
    all.select(QTextCursor::Document);
    EXPECT_TRUE(all.selectedText().contains(QString::fromUtf8(row.reportLine)));

    // One empty answer is queued, as a cancelled file dialog returns; the test checks only the
    // path the window suggested.
    dialogs.pdfFileAnswers = {QString()};
    // The export action is found by the window's own text for it, so the lookup works in either
    // interface language.
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == window.Texts().exportPdf) {
            action->trigger();
            break;
        }
    }
    // Exactly one file request must be made, suggesting the localised name in the user's home
    // folder.
    ASSERT_EQ(dialogs.pdfSuggestedPaths.size(), 1u);
    EXPECT_EQ(dialogs.pdfSuggestedPaths[0],
              QDir(QDir::homePath()).filePath(QString::fromUtf8(row.suggestedPdf)));
}

INSTANTIATE_TEST_SUITE_P(ReportWindow, WindowLanguage, ::testing::ValuesIn(kWindowLanguageRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The viewer's real dialogs, as the user sees them.
TEST(ViewerQtTexts, DialogsAreSpanishInASpanishInterface) {
    QtTranslations qtTexts;
    qtTexts.Use(Language::Spanish);
    ASSERT_EQ(qtTexts.InUse(), Language::Spanish)
        << "no qtbase_es.qm (Debian's qt6-translations-l10n)";
    // The reader exists before any dialog opens and records them in order: 0 the file dialog, 1
    // the error, 2 the print dialog.
    testing::QtDialogReader reader;
    QtViewerDialogs dialogs;

    EXPECT_TRUE(dialogs
                    .AskPdfFileName(nullptr, QStringLiteral("Exportar el informe a PDF"),
                                    QDir::home().filePath(QStringLiteral("Informe.pdf")),
                                    QStringLiteral("Documentos PDF (*.pdf)"))
                    .isEmpty());
    dialogs.ShowError(nullptr, QStringLiteral("Zelkor - informe"), QStringLiteral("No."));
    QPrinter printer;
    EXPECT_FALSE(dialogs.AskPrinter(nullptr, printer));

    ASSERT_EQ(reader.dialogs.size(), 3u);
    EXPECT_TRUE(Shows(reader.dialogs[0].buttons, {"Guardar", "Cancelar"}));
    EXPECT_TRUE(Shows(reader.dialogs[0].labels, {"Ver en:", "Nombre de fichero:"}));
    EXPECT_TRUE(Shows(reader.dialogs[1].buttons, {"Aceptar"}));
    EXPECT_TRUE(Shows(reader.dialogs[2].buttons, {"Imprimir", "Cancelar"}));
}

TEST(ViewerQtTexts, EnglishOrAMissingCatalogueKeepsQtsEnglish) {
    QTemporaryDir noCatalogues;
    ASSERT_TRUE(noCatalogues.isValid());
    // Pointed at an empty folder, QtTranslations finds no Spanish catalogue, so English stays in
    // use.
    QtTranslations missing(noCatalogues.path());
    missing.Use(Language::Spanish);
    EXPECT_EQ(missing.InUse(), Language::English);
    QtTranslations qtTexts;
    qtTexts.Use(Language::English);
    EXPECT_EQ(qtTexts.InUse(), Language::English);
    testing::QtDialogReader reader;
    QtViewerDialogs dialogs;
    EXPECT_TRUE(dialogs
                    .AskPdfFileName(nullptr, QStringLiteral("Export the report to PDF"),
                                    QDir::home().filePath(QStringLiteral("Report.pdf")),
                                    QStringLiteral("PDF documents (*.pdf)"))
                    .isEmpty());
    ASSERT_EQ(reader.dialogs.size(), 1u);
    EXPECT_TRUE(Shows(reader.dialogs[0].buttons, {"Save", "Cancel"}));
}

}  // namespace
}  // namespace zelkor
