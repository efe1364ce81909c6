// The link settings: empty unless configured, read from group LINKS, and
// nothing but web pages and a bare mail address let through to the desktop.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "gui/help/LinkSettings.h"
#include "support/FakeInteraction.h"

namespace zelkor::testing {
namespace {

// A FakeSettingsStore that holds no values must give an empty string for every field; the loop
// covers every entry of otherPages, whatever their number.
TEST(LinkSettings, NothingConfiguredLeavesEveryValueEmpty) {
    FakeSettingsStore store;
    const LinkSettings links = ReadLinkSettings(store);
    EXPECT_TRUE(links.homePage.spanish.isEmpty());
    EXPECT_TRUE(links.homePage.english.isEmpty());
    EXPECT_TRUE(links.siteName.isEmpty());
    EXPECT_TRUE(links.mailAddress.isEmpty());
    EXPECT_TRUE(links.otherPagesHeading.spanish.isEmpty());
    EXPECT_TRUE(links.otherPagesHeading.english.isEmpty());
    for (const WebItem& page : links.otherPages) {
        EXPECT_TRUE(page.caption.spanish.isEmpty());
        EXPECT_TRUE(page.caption.english.isEmpty());
        EXPECT_TRUE(page.address.spanish.isEmpty());
        EXPECT_TRUE(page.address.english.isEmpty());
    }
}

// Each key is looked up under the "LINKS/" prefix. The bare "SiteName" entry sits outside that
// group, so siteName must still come from "LINKS/SiteName". The blanks around the Spanish home
// page show that values come back trimmed.
TEST(LinkSettings, ConfiguredValuesAreReadByTheirKeysWithoutSurroundingBlanks) {
    FakeSettingsStore store;
    store.values = {
        {"LINKS/HomePage_ESP", " https://www.example.org/es/ "},
        {"LINKS/HomePage_ENG", "https://www.example.org/en/"},
        {"LINKS/SiteName", "Example Software"},
        {"LINKS/MailAddress", "help@example.org"},
        {"LINKS/OtherPagesHeading_ESP", "Otros programas:"},
        {"LINKS/OtherPagesHeading_ENG", "Other programs:"},
        {"LINKS/OtherPage1Caption_ESP", "Uno"},
        {"LINKS/OtherPage1Caption_ENG", "One"},
        {"LINKS/OtherPage1_ESP", "https://www.example.org/es/uno/"},
        {"LINKS/OtherPage1_ENG", "https://www.example.org/en/one/"},
        {"LINKS/OtherPage4_ENG", "http://four.example.org"},
        // A key of the SETUP group is no link.
        {"SiteName", "not this one"},
    };
    const LinkSettings links = ReadLinkSettings(store);
    EXPECT_EQ(links.homePage.spanish, "https://www.example.org/es/");
    EXPECT_EQ(links.homePage.english, "https://www.example.org/en/");
    EXPECT_EQ(links.siteName, "Example Software");
    EXPECT_EQ(links.mailAddress, "help@example.org");
    EXPECT_EQ(links.otherPagesHeading.For(Language::Spanish), "Otros programas:");
    EXPECT_EQ(links.otherPagesHeading.For(Language::English), "Other programs:");
    // OtherPageN keys fill otherPages[N - 1]: OtherPage1 lands at index 0 and OtherPage4 at index
    // 3. Nothing sets page 2, so index 1 stays empty, and so does the unset Spanish half of page
    // 4.
    EXPECT_EQ(links.otherPages[0].caption.For(Language::Spanish), "Uno");
    EXPECT_EQ(links.otherPages[0].address.For(Language::English),
              "https://www.example.org/en/one/");
    EXPECT_EQ(links.otherPages[3].address.english, "http://four.example.org");
    EXPECT_TRUE(links.otherPages[3].address.spanish.isEmpty());
    EXPECT_TRUE(links.otherPages[1].address.english.isEmpty());
    // The pages have texts in Spanish and English only.
    EXPECT_TRUE(links.homePage.For(Language::German).isEmpty());
    // For() with a language other than Spanish or English gives an empty string even though both
    // texts are set.
    EXPECT_TRUE(links.homePage.For(Language::Other).isEmpty());
}

// One table row for the parameterized address checks. name becomes the test-name suffix,
// configured is the raw stored value, and kept says whether reading returns that value unchanged
// or an empty string.
struct AddressRow {
    const char* name;
    const char* configured;
    bool kept;
};

// Only http or https with a host is expected to pass, and the scheme is matched without regard to
// case. File, script, ftp and mailto addresses are expected to be dropped, as are addresses with
// no scheme or no host.
const AddressRow kWebAddresses[] = {
    {"https", "https://www.example.org/es/", true},
    {"http with port and query", "http://example.org:8080/a?b=c", true},
    {"upper-case scheme", "HTTPS://www.example.org/", true},
    {"local file", "file:///usr/bin/xterm", false},
    {"script", "javascript:alert(1)", false},
    {"no scheme", "www.example.org", false},
    {"other scheme", "ftp://example.org/", false},
    {"no host", "https://", false},
    {"mail link", "mailto:help@example.org", false},
};

class WebAddressCheck : public ::testing::TestWithParam<AddressRow> {};

// The same value goes into a home-page key and into OtherPage2 (index 1), so both kinds of address
// must pass the same check.
TEST_P(WebAddressCheck, OnlyWebPagesAreKept) {
    FakeSettingsStore store;
    store.values = {{"LINKS/HomePage_ENG", GetParam().configured},
                    {"LINKS/OtherPage2_ESP", GetParam().configured}};
    const LinkSettings links = ReadLinkSettings(store);
    // A rejected address is expected to read as empty, never as an altered version of itself.
    const QString expected = GetParam().kept ? QString(GetParam().configured) : QString();
    EXPECT_EQ(links.homePage.english, expected);
    EXPECT_EQ(links.otherPages[1].address.spanish, expected);
}

INSTANTIATE_TEST_SUITE_P(LinkSettings, WebAddressCheck, ::testing::ValuesIn(kWebAddresses),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so every
                             // other character becomes '_'. For example, "no host" becomes
                             // "no_host".
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Only a bare user@domain is expected through. A subject, a second recipient, a mailto: prefix, a
// blank, a missing domain or a missing '@' must each read as empty.
const AddressRow kMailAddresses[] = {
    {"plain", "help@example.org", true},
    {"dotted and tagged", "first.last+zelkor@mail.example.org", true},
    {"with a subject", "help@example.org?subject=x", false},
    {"two recipients", "help@example.org,other@example.org", false},
    {"with its scheme", "mailto:help@example.org", false},
    {"blank inside", "help desk@example.org", false},
    {"no domain", "help@", false},
    {"no at sign", "example.org", false},
};

class MailAddressCheck : public ::testing::TestWithParam<AddressRow> {};

TEST_P(MailAddressCheck, OnlyABareAddressIsKept) {
    FakeSettingsStore store;
    store.values = {{"LINKS/MailAddress", GetParam().configured}};
    EXPECT_EQ(ReadLinkSettings(store).mailAddress,
              GetParam().kept ? QString(GetParam().configured) : QString());
}

INSTANTIATE_TEST_SUITE_P(LinkSettings, MailAddressCheck, ::testing::ValuesIn(kMailAddresses),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(LinkSettings, AddressesShownWithoutTheirScheme) {
    EXPECT_EQ(AddressWithoutScheme("https://www.example.org/es/"), "www.example.org/es/");
    EXPECT_EQ(AddressWithoutScheme("www.example.org"), "www.example.org");
    EXPECT_EQ(AddressWithoutScheme(""), "");
    EXPECT_EQ(SiteAddressForMenu("https://www.example.org/es/"), "www.example.org");
    EXPECT_EQ(SiteAddressForMenu(""), "");
}

TEST(LinkSettings, TheRealStoreReadsGroupLinks) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Both native and INI user-scope settings are pointed at the temporary folder, so the test
    // neither reads nor writes the user's real settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    // The store is created before the file is written; it is read only at the ReadLinkSettings
    // call, after the block has closed.
    QtSettingsStore store;
    {
        QSettings settings("Zelkor", "Zelkor");
        settings.setValue("LINKS/SiteName", "Example Software");
        // A MailAddress in the SETUP group must not reach mailAddress; the last check expects it
        // to stay empty.
        settings.setValue("SETUP/MailAddress", "setup@example.org");
        // sync() writes the file to disk, so fileName() exists and the hand-written group is
        // appended after what QSettings wrote.
        settings.sync();
        // Edited by hand: an unquoted comma would make a list of the caption.
        QFile file(settings.fileName());
        ASSERT_TRUE(file.open(QIODevice::Append | QIODevice::Text));
        // The heading holds an unquoted comma, and it must still read back as the full text "Other
        // programs, tools".
        file.write("\n[LINKS]\nOtherPagesHeading_ENG=Other programs, tools\n");
    }
    const LinkSettings links = ReadLinkSettings(store);
    EXPECT_EQ(links.siteName, "Example Software");
    EXPECT_EQ(links.otherPagesHeading.english, "Other programs, tools");
    EXPECT_TRUE(links.mailAddress.isEmpty());
}

}  // namespace
}  // namespace zelkor::testing
