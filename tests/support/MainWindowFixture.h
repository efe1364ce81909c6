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
        window_.reset();
        QLocale::setDefault(QLocale::c());
    }

    ProgramState& State() { return state_; }
    QString ProgramFolder() const { return programFolder_.path(); }

    // Main: chooses the language, then builds, loads and shows the window.
    MainWindow& StartProgram() {
        window_.reset();
        ReadInterfaceLanguage(State(), *settings_);
        window_ = std::make_unique<MainWindow>(State());
        window_->show();
        WaitUntil([this] { return window_->isVisible() && window_->windowHandle() != nullptr; });
        QCoreApplication::processEvents();
        return *window_;
    }

    // Closes the window as the close box does (query, unload).
    void CloseProgram() {
        ASSERT_TRUE(window_);
        window_->close();
        QCoreApplication::processEvents();
    }

    // Resizes the window so that its client area is `client`, and waits
    // until the frame was laid out for it.
    void SetClientSize(QSize client) {
        MainWindow& window = *window_;
        const QSize extra = window.size() - window.ClientArea()->size();
        window.resize(client + extra);
        ASSERT_TRUE(WaitUntil([&] { return window.ClientArea()->size() == client; }))
            << "client stays " << window.ClientArea()->width() << " x "
            << window.ClientArea()->height();
        QCoreApplication::processEvents();
    }

    MainWindow& Window() { return *window_; }

    FakeSettingsStore* settings_ = &fakeSettings_;
    FakeInteraction* interaction_ = &recordingInteraction_.fake;
    RecordingInteraction* recording_ = &recordingInteraction_;

  private:
    QTemporaryDir programFolder_;
    ProgramState state_{recordingInteraction_, fakeSettings_};
    std::unique_ptr<MainWindow> window_;
};

}  // namespace zelkor::testing
