// The real settings store and the real interaction.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "gui/platform/Interaction.h"

namespace zelkor::testing {
namespace {

class QtSettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path());
    }

    // Opens its file at the first read, in the folder set above.
    QtSettingsStore store_;

  private:
    QTemporaryDir folder_;
};

TEST_F(QtSettingsStoreTest, ValuesComeBackAsTheyWereWritten) {
    SettingsStore& store = store_;
    // The comma and the semicolon are list separators of the settings file.
    for (const char* value : {",", ".", ";", "ESP", "?", "", "C:\\Datos\\tablas", "/a b/c,d"}) {
        store.Write("DecimalSYMBOL", QString::fromUtf8(value));
        EXPECT_EQ(store.Read("DecimalSYMBOL", "?").toStdString(), value);
    }
}

TEST_F(QtSettingsStoreTest, AMissingKeyGivesItsDefaultAndKeysLiveInGroupSetup) {
    SettingsStore& store = store_;
    EXPECT_EQ(store.Read("LANG", "?"), "?");
    store.Write("LANG", "ENG");
    QSettings settings("Zelkor", "Zelkor");
    EXPECT_EQ(settings.value("SETUP/LANG").toString(), "ENG");
}

TEST_F(QtSettingsStoreTest, ReadsAfterTheEventLoopRanSeeWhatAnotherWriterPutInTheFile) {
    SettingsStore& store = store_;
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

TEST(QtInteractionTest, StartProgramReportsAProgramThatIsNotThere) {
    QtInteraction interaction;
    EXPECT_FALSE(interaction.StartProgram("/nonexistent/lumeq", {"a b.lmq"}));
}

}  // namespace
}  // namespace zelkor::testing
