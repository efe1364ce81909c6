// The Help menu's actions: the manual of the interface language with its
// messages, the web pages with theirs, and the link items shown only when
// they have an address.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QTemporaryDir>
#include <memory>

#include "gui/help/HelpActions.h"
#include "support/HelpFixture.h"

namespace zelkor::testing {
namespace {

// Adds a temporary program folder on top of HelpFixture, so each test can create a manual in it or
// leave it out.
class HelpActionsTest : public HelpFixture {
  protected:
    void SetUp() override {
        HelpFixture::SetUp();
        // QTemporaryDir creates the folder on construction; the ASSERT stops the test if that
        // failed.
        ASSERT_TRUE(programFolder_.isValid());
    }

    QString Folder() const { return programFolder_.path(); }

    // Creates a small file with a PDF header line; an ASSERT inside this void helper returns only
    // from the helper, so a failed open leaves the calling test running.
    void PutManual(const char* name) {
        QFile manual(QDir(Folder()).filePath(name));
        ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
        manual.write("%PDF-1.4\n");
    }

  private:
    // Removed along with its contents when the fixture is destroyed.
    QTemporaryDir programFolder_;
};

TEST_F(HelpActionsTest, TheManualOfTheLanguageLiesInTheProgramFolder) {
    // The manual name depends on the language; the trailing slash in the German case checks that
    // the separator is not doubled.
    EXPECT_EQ(ManualPath("/opt/zelkor", Language::Spanish), "/opt/zelkor/Manual_Zelkor_ES.pdf");
    EXPECT_EQ(ManualPath("/opt/zelkor", Language::English), "/opt/zelkor/Manual_Zelkor_EN.pdf");
    // No German manual exists: the English one stands in.
    EXPECT_EQ(ManualPath("/opt/zelkor/", Language::German), "/opt/zelkor/Manual_Zelkor_EN.pdf");
}

// Two ExpectMessage calls match the two messages: the Spanish text adds a hint after the path,
// while the English one ends at the path.
TEST_F(HelpActionsTest, AMissingManualIsReportedWithItsPathOnALineOfItsOwn) {
    const QString spanish = QDir(Folder()).filePath("Manual_Zelkor_ES.pdf");
    const QString english = QDir(Folder()).filePath("Manual_Zelkor_EN.pdf");
    ExpectMessage();
    ExpectMessage();
    OpenManual(interaction_, nullptr, Folder(), Language::Spanish);
    OpenManual(interaction_, nullptr, Folder(), Language::English);

    ASSERT_EQ(interaction_.messages.size(), 2u);
    EXPECT_EQ(interaction_.messages[0].text,
              "No se encuentra o no se puede abrir el archivo:\n" + spanish +
                  "\nAsegúrese que el archivo existe y que se halla en la carpeta correcta.");
    EXPECT_EQ(interaction_.messages[1].text, "Sorry, cannot find/open the file:\n" + english);
    for (const ShownMessage& message : interaction_.messages) {
        EXPECT_EQ(message.title, "Error");
        EXPECT_EQ(message.icon, MessageIcon::Exclamation);
        EXPECT_EQ(message.buttons, MessageButtons::Ok);
    }
    // A viewer started on a missing file would report success for nothing.
    EXPECT_TRUE(interaction_.openedUrls.empty());
}

// The first call runs with the default openUrlResult and opens the plain file path, with no URL
// scheme added.
TEST_F(HelpActionsTest, APresentManualOpensAndAFailingViewerIsReported) {
    PutManual("Manual_Zelkor_EN.pdf");
    const QString english = QDir(Folder()).filePath("Manual_Zelkor_EN.pdf");
    OpenManual(interaction_, nullptr, Folder(), Language::English);
    EXPECT_TRUE(interaction_.messages.empty());
    ASSERT_EQ(interaction_.openedUrls.size(), 1u);
    EXPECT_EQ(interaction_.openedUrls[0], english);

    // The file now exists, so this failure comes from opening it; the message is the same as for a
    // missing file.
    interaction_.openUrlResult = false;
    ExpectMessage();
    OpenManual(interaction_, nullptr, Folder(), Language::English);
    // messages holds only this second call's message, because the first call reported nothing.
    ASSERT_EQ(interaction_.messages.size(), 1u);
    EXPECT_EQ(interaction_.messages[0].text, "Sorry, cannot find/open the file:\n" + english);
}

// Title and text differ by language, and both name the full address with its scheme, unlike the
// About window's messages.
TEST_F(HelpActionsTest, APageThatCannotOpenIsReportedInSpanishAndEnglishOnly) {
    const LinkSettings links = ConfiguredLinks();
    interaction_.openUrlResult = false;
    ExpectMessage();
    ExpectMessage();
    OpenHomePage(interaction_, nullptr, links, Language::Spanish);
    // Index 2 selects the third of the other pages, whose English address ends in /three/.
    OpenOtherPage(interaction_, nullptr, links, 2, Language::English);
    OpenHomePage(interaction_, nullptr, links, Language::German);  // no address, no message

    // Only two addresses were opened, so the German call attempted nothing.
    ASSERT_EQ(interaction_.openedUrls.size(), 2u);
    EXPECT_EQ(interaction_.openedUrls[0], "https://www.example.org/es/");
    EXPECT_EQ(interaction_.openedUrls[1], "https://www.example.org/en/three/");
    ASSERT_EQ(interaction_.messages.size(), 2u);
    EXPECT_EQ(interaction_.messages[0].title, "No se puede abrir la página");
    EXPECT_EQ(interaction_.messages[0].text,
              "No se puede abrir la página https://www.example.org/es/\nAsegúrese de tener una "
              "conexión activa a internet y un navegador instalado.");
    EXPECT_EQ(interaction_.messages[1].title, "Unable to open the page");
    EXPECT_EQ(interaction_.messages[1].text,
              "Error: Unable to open the page https://www.example.org/en/three/");
    EXPECT_EQ(interaction_.messages[1].icon, MessageIcon::Exclamation);
}

// Each unconfigured case returns silently, neither opening nor reporting; index 4 lies past the
// four other pages.
TEST_F(HelpActionsTest, AnUnconfiguredPageOpensNothing) {
    OpenHomePage(interaction_, nullptr, LinkSettings{}, Language::English);
    OpenOtherPage(interaction_, nullptr, LinkSettings{}, 0, Language::Spanish);
    OpenOtherPage(interaction_, nullptr, ConfiguredLinks(), 4, Language::English);  // no such item
    EXPECT_TRUE(interaction_.openedUrls.empty());
    EXPECT_TRUE(interaction_.messages.empty());
}

// The Help menu's link items, as the main window holds them.
class HelpMenuTest : public HelpFixture {
  protected:
    // Six actions in the order HelpMenuLinkItems takes them: home page, heading, then four other
    // pages; the unique_ptrs keep them alive for the fixture's lifetime while items_ holds raw
    // pointers.
    HelpMenuTest() {
        for (auto& action : actions_) action = std::make_unique<QAction>();
        items_ = {actions_[0].get(),
                  actions_[1].get(),
                  {actions_[2].get(), actions_[3].get(), actions_[4].get(), actions_[5].get()}};
    }

    // Role accessors by position; Page(i) is the i-th other page, with i from 0 to 3.
    QAction& Home() { return *actions_[0]; }
    QAction& Heading() { return *actions_[1]; }
    QAction& Page(int i) { return *actions_[2 + i]; }

    std::unique_ptr<QAction> actions_[6];
    HelpMenuLinkItems items_;
};

// With nothing configured every item hides, the heading included.
TEST_F(HelpMenuTest, ItemsWithoutAnAddressAreNotShown) {
    ApplyHelpMenuLinks(items_, LinkSettings{}, Language::English);
    for (const auto& action : actions_)
        EXPECT_FALSE(action->isVisible()) << action->text().toStdString();
}

TEST_F(HelpMenuTest, ConfiguredItemsShowTheirCaptionsInTheLanguage) {
    ApplyHelpMenuLinks(items_, ConfiguredLinks(), Language::English);
    EXPECT_EQ(Home().text(), "Home &page: www.example.org...");
    EXPECT_EQ(Heading().text(), "Other programs:");
    EXPECT_EQ(Page(0).text(), "Program one");
    EXPECT_EQ(Page(3).text(), "Program four");
    for (const auto& action : actions_) EXPECT_TRUE(action->isVisible());

    // Applying again to the same actions replaces their captions, so one set of items serves a
    // change of language.
    ApplyHelpMenuLinks(items_, ConfiguredLinks(), Language::Spanish);
    EXPECT_EQ(Home().text(), "Página web: www.example.org...");
    EXPECT_EQ(Heading().text(), "Otros programas:");
    EXPECT_EQ(Page(1).text(), "Programa two");
}

// Only page 2 keeps an English address: the heading shows along with it, and because the page has
// no caption it shows its address without the scheme.
TEST_F(HelpMenuTest, TheHeadingGoesWithTheLastPageAndAPageWithoutCaptionShowsItsAddress) {
    LinkSettings links = ConfiguredLinks();
    links.homePage.english.clear();
    for (WebItem& page : links.otherPages) page.address.english.clear();
    links.otherPages[2].address.english = "https://three.example.org/";
    links.otherPages[2].caption.english.clear();

    ApplyHelpMenuLinks(items_, links, Language::English);
    EXPECT_FALSE(Home().isVisible());
    EXPECT_TRUE(Heading().isVisible());
    EXPECT_FALSE(Page(0).isVisible());
    EXPECT_TRUE(Page(2).isVisible());
    EXPECT_EQ(Page(2).text(), "three.example.org/");

    // With no English page left, the heading hides as well.
    links.otherPages[2].address.english.clear();
    ApplyHelpMenuLinks(items_, links, Language::English);
    EXPECT_FALSE(Heading().isVisible());
    EXPECT_FALSE(Page(2).isVisible());
    // Spanish addresses still stand, so the Spanish menu keeps its items.
    ApplyHelpMenuLinks(items_, links, Language::Spanish);
    EXPECT_TRUE(Home().isVisible());
    EXPECT_TRUE(Heading().isVisible());
}

// A configured "&" is a letter of the caption or address, never a shortcut
// mark: the menu shows it and no letter after it becomes Alt+letter. The
// program's own "Home &page" keeps its shortcut.
TEST_F(HelpMenuTest, ConfiguredAmpersandsShowLiterallyAndMakeNoShortcut) {
    // Each row covers a different form: a lone & between spaces, a doubled &&, and an & inside the
    // query of an address shown as text.
    LinkSettings links = ConfiguredLinks();
    links.otherPagesHeading.english = "Tools & tables:";
    links.otherPages[0].caption.english = "Tom & Jerry";
    links.otherPages[1].caption.english = "R&&D";
    links.otherPages[2].caption.english.clear();
    links.otherPages[2].address.english = "https://www.example.org/p?a=1&b=2";

    ApplyHelpMenuLinks(items_, links, Language::English);

    struct Shown {
        QAction* item;
        const char* text;
    };
    // The expected drawn text equals the configured string, so each configured & must reach the
    // action text doubled.
    const Shown shown[] = {{&Heading(), "Tools & tables:"},
                           {&Page(0), "Tom & Jerry"},
                           {&Page(1), "R&&D"},
                           {&Page(2), "www.example.org/p?a=1&b=2"}};
    for (const Shown& row : shown) {
        SCOPED_TRACE(row.text);
        // What the menu draws: "&&" stands for one "&", a single "&" for none.
        EXPECT_EQ(row.item->iconText().toStdString(), row.text);
        // mnemonic is empty when the text has no single & marking a shortcut letter.
        EXPECT_TRUE(QKeySequence::mnemonic(row.item->text()).isEmpty());
    }
    // The program's own caption still yields Alt+P, so the escaping applies only to configured
    // parts.
    EXPECT_EQ(QKeySequence::mnemonic(Home().text()), QKeySequence(Qt::ALT | Qt::Key_P));
}

}  // namespace
}  // namespace zelkor::testing
