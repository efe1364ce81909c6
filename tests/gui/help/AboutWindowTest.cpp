// The About window: run modally through the seam, closed only by a click
// outside its links or a key, with links that open without closing it and
// report their failures in Spanish, English and German.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>

#include "gui/help/AboutWindow.h"
#include "gui/help/SplashPanel.h"
#include "support/HelpFixture.h"

namespace zelkor::testing {
namespace {

using AboutWindowTest = HelpFixture;

// ShowAboutWindow does not run a real event loop here: it hands the dialog to
// interaction_.modalHandler, and the handler's return value stands for the dialog's result, so the
// whole interaction happens inside this lambda.
TEST_F(AboutWindowTest, RunsModallyAndStaysOpenAfterLinkClicksUntilAKey) {
    bool ran = false;
    interaction_.modalHandler = [&](QDialog& dialog) {
        ran = true;
        // The handler receives a plain QDialog; the cast checks that ShowAboutWindow built an
        // AboutWindow and not some other dialog.
        auto* about = dynamic_cast<AboutWindow*>(&dialog);
        EXPECT_NE(about, nullptr);
        // Returning early keeps the null pointer from being used when the cast fails; the EXPECT
        // above has already recorded the failure.
        if (!about) return int(QDialog::Rejected);
        about->show();
        // Nothing in it closes it by itself: no timer of its own runs.
        for (const QTimer* timer : about->findChildren<QTimer*>()) EXPECT_FALSE(timer->isActive());
        // Both clicks go through interaction_ instead of a real browser or mail client; the
        // fixture's default result lets them succeed, so no message is expected.
        Click(about->Panel()->WebLink());
        Click(about->Panel()->MailLink());
        EXPECT_TRUE(about->isVisible());
        // The window must hide on Return, and its result is what the handler passes back as the
        // modal result.
        Press(about, Qt::Key_Return);
        EXPECT_FALSE(about->isVisible());
        return about->result();
    };
    ShowAboutWindow(interaction_, nullptr, Language::English, ConfiguredLinks());
    EXPECT_TRUE(ran);
    // ASSERT rather than EXPECT, so the indexed reads below never run past the end; the English
    // window opens the English home page.
    ASSERT_EQ(interaction_.openedUrls.size(), 2u);
    EXPECT_EQ(interaction_.openedUrls[0], "https://www.example.org/en/");
    EXPECT_EQ(interaction_.openedUrls[1], "mailto:help@example.org");
    EXPECT_TRUE(interaction_.messages.empty());
}

// The version label is not a link, so a click on it closes the window and counts as acceptance.
TEST_F(AboutWindowTest, AClickOutsideTheLinksClosesIt) {
    AboutWindow about(interaction_, nullptr, Language::Spanish, ConfiguredLinks());
    about.show();
    Click(about.Panel()->Version());
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST_F(AboutWindowTest, LinksWithoutAnAddressAreHidden) {
    // A default LinkSettings holds no addresses, so both links are hidden.
    AboutWindow none(interaction_, nullptr, Language::English, LinkSettings{});
    EXPECT_TRUE(none.Panel()->WebLink()->isHidden());
    EXPECT_TRUE(none.Panel()->MailLink()->isHidden());

    // With only the mail address set, the mail link shows and the web link stays hidden.
    LinkSettings mailOnly;
    mailOnly.mailAddress = "help@example.org";
    AboutWindow mail(interaction_, nullptr, Language::Spanish, mailOnly);
    EXPECT_TRUE(mail.Panel()->WebLink()->isHidden());
    EXPECT_FALSE(mail.Panel()->MailLink()->isHidden());

    // Only the Spanish page configured: the English window has no web link.
    LinkSettings spanishOnly = ConfiguredLinks();
    // Only the English address is cleared; the Spanish one from ConfiguredLinks remains.
    spanishOnly.homePage.english.clear();
    AboutWindow english(interaction_, nullptr, Language::English, spanishOnly);
    EXPECT_TRUE(english.Panel()->WebLink()->isHidden());
    AboutWindow spanish(interaction_, nullptr, Language::Spanish, spanishOnly);
    EXPECT_FALSE(spanish.Panel()->WebLink()->isHidden());
}

TEST_F(AboutWindowTest, LinksShowTheSiteAndTheMailAddress) {
    AboutWindow spanish(interaction_, nullptr, Language::Spanish, ConfiguredLinks());
    const SplashPanel& panel = *spanish.Panel();
    EXPECT_EQ(panel.WebLink()->text(), "Example Software");
    EXPECT_EQ(panel.WebLink()->toolTip(), "www.example.org/es/");
    EXPECT_EQ(panel.MailLink()->text(), "help@example.org");
    EXPECT_EQ(panel.MailLink()->toolTip(), "mailto:help@example.org");
    // Exact positions on the splash panel; any change to the panel layout must update these
    // rectangles.
    EXPECT_EQ(panel.WebLink()->geometry(), QRect(23, 219, 176, 17));
    EXPECT_EQ(panel.MailLink()->geometry(), QRect(23, 244, 156, 17));

    AboutWindow english(interaction_, nullptr, Language::English, ConfiguredLinks());
    // In English the tooltip is the site name rather than the address, unlike the Spanish window
    // above.
    EXPECT_EQ(english.Panel()->WebLink()->toolTip(), "Example Software");
    // A configured page without a site name shows where it leads.
    LinkSettings unnamed = ConfiguredLinks();
    unnamed.siteName.clear();
    AboutWindow plain(interaction_, nullptr, Language::English, unnamed);
    EXPECT_EQ(plain.Panel()->WebLink()->text(), "www.example.org/en/");
}

// Which of the two links a failure row clicks.
enum class Link { Web, Mail };

// One parameterised case: the window language, the link clicked, the address that must be opened
// and the exact title and text of the message reported.
struct FailureRow {
    const char* name;
    Language language;
    Link link;
    const char* opened;
    const char* title;
    const char* text;
};

// Each name becomes a test-name suffix through the instantiation below, so names must be unique
// and valid identifiers; the German web row expects the English page address.
const FailureRow kFailures[] = {
    {"web_ESP", Language::Spanish, Link::Web, "https://www.example.org/es/",
     "No se puede abrir la página",
     "No se puede abrir la página www.example.org/es/\nAsegúrese de tener una conexión activa a "
     "internet y un navegador instalado."},
    {"web_ENG", Language::English, Link::Web, "https://www.example.org/en/", "Error",
     "Sorry, cannot connect to Example Software"},
    {"web_DEU", Language::German, Link::Web, "https://www.example.org/en/", "Fehler",
     "Entschuldigung. Kann die Seite nicht öffnen Example Software"},
    {"mail_ESP", Language::Spanish, Link::Mail, "mailto:help@example.org",
     "No se puede acceder al correo",
     "No se puede acceder al correo.\nAsegúrese de tener una conexión activa a internet y un "
     "lector de correos instalado."},
    {"mail_ENG", Language::English, Link::Mail, "mailto:help@example.org", "Zelkor",
     "Sorry, cannot found your email client application."},
    {"mail_DEU", Language::German, Link::Mail, "mailto:help@example.org", "Fehler",
     "Fehler. E-Mail-Client nicht gefunden"},
};

class AboutLinkFailure : public HelpFixture, public ::testing::WithParamInterface<FailureRow> {};

// With openUrlResult false every open attempt fails; the single ExpectMessage call matches the one
// message checked below.
TEST_P(AboutLinkFailure, IsReportedOnceAndTheWindowStays) {
    const FailureRow& row = GetParam();
    interaction_.openUrlResult = false;
    ExpectMessage();
    AboutWindow about(interaction_, nullptr, row.language, ConfiguredLinks());
    about.show();
    Click(row.link == Link::Web ? about.Panel()->WebLink() : about.Panel()->MailLink());

    // A failed link leaves the window open, just as a successful one does.
    EXPECT_TRUE(about.isVisible());
    ASSERT_EQ(interaction_.openedUrls.size(), 1u);
    EXPECT_EQ(interaction_.openedUrls[0], row.opened);
    ASSERT_EQ(interaction_.messages.size(), 1u);
    EXPECT_EQ(interaction_.messages[0].title, row.title);
    EXPECT_EQ(interaction_.messages[0].text, row.text);
    // Every row expects the exclamation icon, whatever its language.
    EXPECT_EQ(interaction_.messages[0].icon, MessageIcon::Exclamation);
}

// Each instance is named after its row, for example
// AboutWindow/AboutLinkFailure.IsReportedOnceAndTheWindowStays/web_ESP.
INSTANTIATE_TEST_SUITE_P(AboutWindow, AboutLinkFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelkor::testing
