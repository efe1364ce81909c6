// Fixture for tests of the main window: fake settings and interaction handed
// to fresh program state, a temporary program folder and the C locale. The
// watchdog against stray modal windows runs for every GUI test
// (GuiTestMain.cpp).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "gui/mainwindow/MainWindow.h"
#include "gui/state/ProgramState.h"
#include "support/FakeInteraction.h"
#include "support/RecordingInteraction.h"

namespace zelkor::testing {

// Processes events until `done` holds or `milliseconds` pass; true when it held.
template <typename Predicate>
bool WaitUntil(Predicate done, int milliseconds = 2000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

class MainWindowFixture : public ::testing::Test {
  private:
    // What the program state is handed: the settings, and the fake
    // interaction wrapped in one that also records the file dialogs.
    FakeSettingsStore fakeSettings_;
    RecordingInteraction recordingInteraction_;

  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale::c());
        QApplication::setQuitOnLastWindowClosed(false);
        ASSERT_TRUE(programFolder_.isValid());
        state_.programFolderOverride = programFolder_.path();
    }

    void TearDown() override {
        form_.reset();
        QLocale::setDefault(QLocale::c());
    }

    ProgramState& State() { return state_; }
    QString ProgramFolder() const { return programFolder_.path(); }

    // Main: chooses the language, then builds, loads and shows the window.
    MainWindow& StartProgram() {
        form_.reset();
        ReadInterfaceLanguage(State(), *settings_);
        form_ = std::make_unique<MainWindow>(State());
        form_->show();
        WaitUntil([this] { return form_->isVisible() && form_->windowHandle() != nullptr; });
        QCoreApplication::processEvents();
        return *form_;
    }

    // Closes the window as the close box does (query, unload).
    void CloseProgram() {
        ASSERT_TRUE(form_);
        form_->close();
        QCoreApplication::processEvents();
    }

    // Resizes the window so that its client area is `client`, and waits
    // until the frame was laid out for it.
    void SetClientSize(QSize client) {
        MainWindow& form = *form_;
        const QSize extra = form.size() - form.ClientArea()->size();
        form.resize(client + extra);
        ASSERT_TRUE(WaitUntil([&] { return form.ClientArea()->size() == client; }))
            << "client stays " << form.ClientArea()->width() << " x "
            << form.ClientArea()->height();
        QCoreApplication::processEvents();
    }

    MainWindow& Form() { return *form_; }

    FakeSettingsStore* settings_ = &fakeSettings_;
    FakeInteraction* interaction_ = &recordingInteraction_.fake;
    RecordingInteraction* recording_ = &recordingInteraction_;

  private:
    QTemporaryDir programFolder_;
    ProgramState state_{recordingInteraction_, fakeSettings_};
    std::unique_ptr<MainWindow> form_;
};

}  // namespace zelkor::testing
