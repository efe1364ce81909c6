// Qt's own texts in the interface language: the real message boxes and
// file dialogs, read as the user sees them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <memory>

#include "gui/mainwindow/MainMenu.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/mainwindow/StartUp.h"
#include "gui/platform/Interaction.h"
#include "gui/state/ProgramState.h"
#include "gui/widgets/TextBox.h"
#include "qttexts/QtTranslations.h"
#include "support/FakeSettingsStore.h"
#include "support/QtDialogReader.h"

namespace zelkor::testing {
namespace {

// Spanish needs Qt's catalogue in Qt's translations folder, and the assertion message names that
// folder. The reader records each dialog shown and closes it by its close box, which ShowMessage
// reports as Cancel.
TEST(QtTranslations, SpanishHasQtsCatalogueAndEnglishKeepsQtsOwnTexts) {
    QtTranslations translations;
    QtInteraction interaction;
    QtDialogReader reader;

    translations.Use(Language::Spanish);
    ASSERT_EQ(translations.InUse(), Language::Spanish)
        << "no qtbase_es.qm in " << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString()
        << " (Debian's qt6-translations-l10n)";
    // The close box counts as Cancel, as the user's Escape does.
    EXPECT_EQ(interaction.ShowMessage(nullptr, QString::fromUtf8("¿Desea guardar el documento ?"),
                                      QStringLiteral("Zelkor"), MessageIcon::Question,
                                      MessageButtons::YesNoCancel),
              MessageAnswer::Cancel);
    // Stops before reading dialogs[0] if no dialog was recorded.
    ASSERT_EQ(reader.dialogs.size(), 1u);
    EXPECT_TRUE(Shows(reader.dialogs[0].buttons, {"Sí", "No", "Cancelar"}));
    EXPECT_FALSE(reader.dialogs[0].buttons.contains(QStringLiteral("Yes")));

    // The same object switches back to English, so the second dialog, at index 1, must show Qt's
    // own texts again.
    translations.Use(Language::English);
    EXPECT_EQ(translations.InUse(), Language::English);
    interaction.ShowMessage(nullptr, QStringLiteral("Do you want to save changes to ?"),
                            QStringLiteral("Zelkor"), MessageIcon::Question,
                            MessageButtons::YesNoCancel);
    ASSERT_EQ(reader.dialogs.size(), 2u);
    EXPECT_TRUE(Shows(reader.dialogs[1].buttons, {"Yes", "No", "Cancel"}));
}

// German and unknown codes have no interface texts: Qt stays English too.
TEST(QtTranslations, LanguagesWithoutInterfaceTextsKeepQtsEnglish) {
    // For German, Other and English, InUse reports English, and the untranslated source text
    // coming back from translate shows that no Qt catalogue is installed.
    QtTranslations translations;
    for (const Language language : {Language::German, Language::Other, Language::English}) {
        translations.Use(language);
        EXPECT_EQ(translations.InUse(), Language::English);
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    }
}

// Without Qt's catalogues the program works as before, in Qt's English.
TEST(QtTranslations, AMissingCatalogueLeavesQtsEnglish) {
    // An empty temporary folder takes the place of Qt's catalogues. Spanish is asked for but none
    // is found, so InUse stays English and the message box shows English buttons.
    QTemporaryDir noCatalogues;
    ASSERT_TRUE(noCatalogues.isValid());
    QtTranslations translations(noCatalogues.path());
    translations.Use(Language::Spanish);
    EXPECT_EQ(translations.InUse(), Language::English);

    QtInteraction interaction;
    QtDialogReader reader;
    interaction.ShowMessage(nullptr, QString::fromUtf8("¿Desea guardar el documento ?"),
                            QStringLiteral("Zelkor"), MessageIcon::Question,
                            MessageButtons::YesNoCancel);
    ASSERT_EQ(reader.dialogs.size(), 1u);
    EXPECT_TRUE(Shows(reader.dialogs[0].buttons, {"Yes", "No", "Cancel"}));
}

// The program as the user runs it: the real dialogs, the stored language
// at the start and the Language menu after it.
class QtTextsInTheProgram : public ::testing::Test {
  protected:
    // The C locale keeps the test independent of the machine's locale. Closing the main window
    // must not quit the application, and the temporary program folder keeps the test away from a
    // real one.
    void SetUp() override {
        QLocale::setDefault(QLocale::c());
        QApplication::setQuitOnLastWindowClosed(false);
        ASSERT_TRUE(programFolder_.isValid());
        state_.programFolderOverride = programFolder_.path();
    }
    // Destroys the window first. Members are destroyed in reverse order, so without this the
    // temporary folder, declared last, would be removed while the window still exists.
    void TearDown() override { window_.reset(); }

    // The settings, such as a stored LANG, are read into the state before the window is built from
    // it.
    MainWindow& Start() {
        ReadStartSettings(state_);
        window_ = std::make_unique<MainWindow>(state_);
        window_->show();
        QCoreApplication::processEvents();
        return *window_;
    }

    // Makes an unsaved change, then closes the window as its close box does.
    const QtDialogReader::Dialog& CloseWithAChange() {
        // Changing the reflux box leaves an unsaved change, so closing asks whether to save. The
        // count before and after proves that exactly one dialog was shown.
        window_->Box(InputBox::Reflux)->setText(QStringLiteral("2.5"));
        const std::size_t before = reader_.dialogs.size();
        window_->close();
        EXPECT_EQ(reader_.dialogs.size(), before + 1);
        return reader_.dialogs.back();
    }

    // Runs the Save As menu action and expects exactly one new dialog, the file dialog.
    const QtDialogReader::Dialog& SaveAs() {
        const std::size_t before = reader_.dialogs.size();
        window_->Menu().saveProjectAs->trigger();
        EXPECT_EQ(reader_.dialogs.size(), before + 1);
        return reader_.dialogs.back();
    }

    // state_ is built from interaction_ and settings_, which are declared above it and so exist
    // first.
    QtInteraction interaction_;
    FakeSettingsStore settings_;
    ProgramState state_{interaction_, settings_};
    QtDialogReader reader_;
    std::unique_ptr<MainWindow> window_;

  private:
    QTemporaryDir programFolder_;
};

TEST_F(QtTextsInTheProgram, TheQuestionAndTheSaveDialogFollowTheInterfaceLanguage) {
    // "ESP" under LANG makes the program start in Spanish.
    settings_.values.insert(QStringLiteral("LANG"), QStringLiteral("ESP"));
    MainWindow& window = Start();

    const QtDialogReader::Dialog& question = CloseWithAChange();
    EXPECT_EQ(question.text, QString::fromUtf8("¿Desea guardar el documento ?"));
    EXPECT_TRUE(Shows(question.buttons, {"Sí", "No", "Cancelar"}));
    // Cancelled: the window stays.
    EXPECT_TRUE(window.isVisible());
    // The file dialog is Qt's own QFileDialog, so its title, buttons and labels come from Qt's
    // Spanish catalogue.
    const QtDialogReader::Dialog& saveAs = SaveAs();
    EXPECT_EQ(saveAs.className, "QFileDialog");
    EXPECT_EQ(saveAs.title, "Guardar como");
    EXPECT_TRUE(Shows(saveAs.buttons, {"Guardar", "Cancelar"}));
    EXPECT_TRUE(Shows(saveAs.labels, {"Ver en:", "Nombre de fichero:"}));

    // The menu writes "ENG" to the settings at once, and the next dialogs show Qt's English texts.
    window.Menu().english->trigger();
    // Stored at once, for the report viewer.
    EXPECT_EQ(settings_.values.value(QStringLiteral("LANG")), "ENG");
    EXPECT_TRUE(Shows(CloseWithAChange().buttons, {"Yes", "No", "Cancel"}));
    EXPECT_TRUE(Shows(SaveAs().buttons, {"Save", "Cancel"}));

    // Switching back to Spanish stores "ESP" and gives Spanish buttons again.
    window.Menu().spanish->trigger();
    EXPECT_EQ(settings_.values.value(QStringLiteral("LANG")), "ESP");
    EXPECT_TRUE(Shows(SaveAs().buttons, {"Guardar", "Cancelar"}));
}

}  // namespace
}  // namespace zelkor::testing
