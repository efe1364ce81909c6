// The real settings store and the switch between the real seams and a
// test's own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "gui/platform/Interaction.h"
#include "support/FakeInteraction.h"

namespace zelkor::testing {
namespace {

class QtSettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path());
        previous_ = SetSettingsStore(nullptr);  // the real store
    }
    void TearDown() override { SetSettingsStore(std::move(previous_)); }

  private:
    QTemporaryDir folder_;
    std::unique_ptr<SettingsStore> previous_;
};

TEST_F(QtSettingsStoreTest, ValuesComeBackAsTheyWereWritten) {
    SettingsStore& store = CurrentSettingsStore();
    // The comma and the semicolon are list separators of the settings file.
    for (const char* value : {",", ".", ";", "ESP", "?", "", "C:\\Datos\\tablas", "/a b/c,d"}) {
        store.Write("DecimalSYMBOL", QString::fromUtf8(value));
        EXPECT_EQ(store.Read("DecimalSYMBOL", "?").toStdString(), value);
    }
}

TEST_F(QtSettingsStoreTest, AMissingKeyGivesItsDefaultAndKeysLiveInGroupSetup) {
    SettingsStore& store = CurrentSettingsStore();
    EXPECT_EQ(store.Read("LANG", "?"), "?");
    store.Write("LANG", "ENG");
    QSettings settings("Zelkor", "Zelkor");
    EXPECT_EQ(settings.value("SETUP/LANG").toString(), "ENG");
}

TEST_F(QtSettingsStoreTest, ReadsAfterTheEventLoopRanSeeWhatAnotherWriterPutInTheFile) {
    SettingsStore& store = CurrentSettingsStore();
    EXPECT_EQ(store.Read("LANG", "?"), "?");
    {
        // As another copy of the program would, outside this one's settings.
        QFile file(QSettings("Zelkor", "Zelkor").fileName());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        ASSERT_TRUE(file.open(QIODevice::Append | QIODevice::Text));
        file.write("[SETUP]\nLANG=ENG\n");
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(store.Read("LANG", "?"), "ENG");
}

TEST(InteractionSwitch, InstalledFakesReplaceTheRealSeamsUntilRemoved) {
    auto fake = std::make_unique<FakeInteraction>();
    FakeInteraction* installed = fake.get();
    std::unique_ptr<Interaction> previous = SetInteraction(std::move(fake));
    EXPECT_EQ(&CurrentInteraction(), installed);
    std::unique_ptr<Interaction> removed = SetInteraction(std::move(previous));
    EXPECT_EQ(removed.get(), installed);
    EXPECT_NE(&CurrentInteraction(), installed);
}

TEST(InteractionSwitch, TheRealStartProgramReportsAProgramThatIsNotThere) {
    std::unique_ptr<Interaction> previous = SetInteraction(nullptr);
    EXPECT_FALSE(CurrentInteraction().StartProgram("/nonexistent/lumeq", {"a b.lmq"}));
    SetInteraction(std::move(previous));
}

}  // namespace
}  // namespace zelkor::testing
