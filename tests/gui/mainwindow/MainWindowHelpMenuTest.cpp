// The main window's Help menu: the manual of the interface language from
// the program's folder, the configured pages, and the About window.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>

#include "gui/help/AboutWindow.h"
#include "gui/help/SplashPanel.h"
#include "support/MainWindowFixture.h"
#include "support/PointerEvents.h"

namespace zelkor::testing {
namespace {

using MainWindowHelpMenu = MainWindowFixture;

// An installation with every address of the Help menu and the About window set.
LinkSettings ConfiguredLinks() {
    // Each pair is listed Spanish first, then English: with the English interface the items open
    // the second address, as the expected list in the address test shows.
    LinkSettings links;
    links.homePage = {"https://www.example.org/es/", "https://www.example.org/en/"};
    links.siteName = "Example Software";
    links.mailAddress = "help@example.org";
    links.otherPagesHeading = {"Otros programas:", "Other programs:"};
    // The four other pages are numbered 1 to 4 so each caption and address differs; for example i
    // = 1 gives the caption "Program 2", which the address test reads back.
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        links.otherPages[i].caption = {"Programa " + n, "Program " + n};
        links.otherPages[i].address = {"https://www.example.org/es/" + n + "/",
                                       "https://www.example.org/en/" + n + "/"};
    }
    return links;
}

// The six items whose visibility depends on the configured links; the manual and About items are
// checked separately, since they stay visible without links.
std::vector<QAction*> LinkItems(const MainMenu& m) {
    return {m.otherPagesHeading, m.otherPages[0], m.otherPages[1],
            m.otherPages[2],     m.otherPages[3], m.homePage};
}

// One row per interface language; the expected message is `before`, a line break, the manual's
// full path, then `after`.
struct MissingManual {
    const char* name;
    const char* languageCode;
    const char* fileName;
    const char* before;  // the text before the path's line
    const char* after;   // the text after it, with its line break
};

class MainWindowMissingManual : public MainWindowHelpMenu,
                                public ::testing::WithParamInterface<MissingManual> {};

// The language comes from the stored "LANG" value before start-up, so the manual item looks for
// that language's file, which the fixture's program folder does not hold.
TEST_P(MainWindowMissingManual, F1ShowsThePathOnItsOwnLineAndOpensNothing) {
    settings_->values.insert("LANG", GetParam().languageCode);
    MainWindow& window = StartProgram();
    EXPECT_EQ(window.Menu().manual->shortcut(), QKeySequence(Qt::Key_F1));

    // The answer is queued before the item is triggered, so the message raised for the missing
    // file has a reply to return.
    interaction_->messageAnswers.push_back(MessageAnswer::Ok);
    window.Menu().manual->trigger();

    const QString path = ProgramFolder() + "/" + GetParam().fileName;
    ASSERT_EQ(interaction_->messages.size(), 1u);
    // English has an empty `after`, so its text ends at the path; the Spanish `after` starts with
    // its own line break and puts the advice on a further line.
    EXPECT_EQ(interaction_->messages[0].text, QString::fromUtf8(GetParam().before) + "\n" + path +
                                                  QString::fromUtf8(GetParam().after));
    EXPECT_EQ(interaction_->messages[0].title, "Error");
    EXPECT_EQ(interaction_->messages[0].icon, MessageIcon::Exclamation);
    // A missing manual must only report, never hand the path on to be opened.
    EXPECT_TRUE(interaction_->openedUrls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    BothLanguages, MainWindowMissingManual,
    ::testing::Values(
        MissingManual{"English", "ENG", "Manual_Zelkor_EN.pdf",
                      "Sorry, cannot find/open the file:", ""},
        MissingManual{"Spanish", "ESP", "Manual_Zelkor_ES.pdf",
                      "No se encuentra o no se puede abrir el archivo:",
                      "\nAsegúrese que el archivo existe y que se halla en la carpeta correcta."}),
    [](const auto& info) { return std::string(info.param.name); });

// Both files are created empty before start-up, since only their presence is needed for the manual
// item to pass the path on instead of reporting an error.
TEST_F(MainWindowHelpMenu, F1OpensTheManualOfTheLanguageInForce) {
    for (const char* name : {"Manual_Zelkor_EN.pdf", "Manual_Zelkor_ES.pdf"}) {
        QFile file(ProgramFolder() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    MainWindow& window = StartProgram();
    // The first trigger runs in the start-up language, English, so the opened paths are expected
    // in the order English then Spanish.
    window.Menu().manual->trigger();
    window.ChooseSpanish();
    window.Menu().manual->trigger();

    ASSERT_EQ(interaction_->openedUrls.size(), 2u);
    EXPECT_EQ(interaction_->openedUrls[0], ProgramFolder() + "/Manual_Zelkor_EN.pdf");
    EXPECT_EQ(interaction_->openedUrls[1], ProgramFolder() + "/Manual_Zelkor_ES.pdf");
    EXPECT_TRUE(interaction_->messages.empty());
}

// With no links set in the state, all six page items are hidden while the manual and About items
// stay.
TEST_F(MainWindowHelpMenu, WithoutLinksThePageItemsAreHidden) {
    MainWindow& window = StartProgram();
    for (QAction* item : LinkItems(window.Menu()))
        EXPECT_FALSE(item->isVisible()) << item->text().toStdString();
    EXPECT_TRUE(window.Menu().manual->isVisible());
    EXPECT_TRUE(window.Menu().about->isVisible());
}

TEST_F(MainWindowHelpMenu, ConfiguredItemsOpenTheirAddressesInTheLanguageInForce) {
    State().links = ConfiguredLinks();
    MainWindow& window = StartProgram();
    const MainMenu& m = window.Menu();
    for (QAction* item : LinkItems(m)) EXPECT_TRUE(item->isVisible()) << item->text().toStdString();
    EXPECT_EQ(m.otherPages[1]->text(), "Program 2");

    // Before the switch, the home page and all four other pages open their English addresses, in
    // trigger order; after `ChooseSpanish` the same items give the Spanish ones.
    m.homePage->trigger();
    for (QAction* page : m.otherPages) page->trigger();
    window.ChooseSpanish();
    m.homePage->trigger();
    m.otherPages[3]->trigger();

    EXPECT_EQ(
        interaction_->openedUrls,
        (std::vector<QString>{"https://www.example.org/en/", "https://www.example.org/en/1/",
                              "https://www.example.org/en/2/", "https://www.example.org/en/3/",
                              "https://www.example.org/en/4/", "https://www.example.org/es/",
                              "https://www.example.org/es/4/"}));
    EXPECT_TRUE(interaction_->messages.empty());
}

// The About item is expected on Shift+F1; the language is switched first so the window's texts can
// be checked in Spanish.
TEST_F(MainWindowHelpMenu, AboutOpensModallyAndStaysOpenAfterALinkClick) {
    State().links = ConfiguredLinks();
    MainWindow& window = StartProgram();
    EXPECT_EQ(window.Menu().about->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    window.ChooseSpanish();

    bool ran = false;
    // The handler runs in place of the modal loop and receives the dialog, so its type, parent and
    // texts are checked here while it is open.
    interaction_->modalHandler = [&](QDialog& dialog) {
        ran = true;
        auto* about = dynamic_cast<AboutWindow*>(&dialog);
        EXPECT_NE(about, nullptr);
        // Returning early keeps the handler's int result when the dialog is not an About window,
        // after the expectation above has already failed.
        if (!about) return int(QDialog::Rejected);
        EXPECT_EQ(about->parentWidget(), &window);
        EXPECT_EQ(about->Panel()->FirstTitle()->text(), "Software de Ingeniería Química");
        // The dialog is shown by hand so that `isVisible` tells whether a click closed it.
        about->show();
        // A click on the web link opens the home page but leaves the window open, while a click on
        // the second title closes it.
        ClickAt(about->Panel()->WebLink(), QPointF(3, 3));
        EXPECT_TRUE(about->isVisible());
        ClickAt(about->Panel()->SecondTitle(), QPointF(3, 3));
        EXPECT_FALSE(about->isVisible());
        return about->result();
    };
    window.Menu().about->trigger();

    EXPECT_TRUE(ran);
    // Exactly one address is opened, the Spanish home page, because the language was switched
    // before the About window opened.
    EXPECT_EQ(interaction_->openedUrls, std::vector<QString>{"https://www.example.org/es/"});
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace zelkor::testing
