#include "BenchmarkWindow.h"

#include <memory>

#include "gui/mainwindow/MainWindow.h"
#include "gui/platform/Interaction.h"
#include "gui/state/ProgramState.h"
#include "support/FakeSettingsStore.h"

zelkor::MainWindow& BenchmarkWindow() {
    static zelkor::MainWindow* window = [] {
        zelkor::SetSettingsStore(std::make_unique<zelkor::testing::FakeSettingsStore>());
        static zelkor::ProgramState state;
        state.language = zelkor::Language::English;
        return new zelkor::MainWindow(state);
    }();
    return *window;
}
