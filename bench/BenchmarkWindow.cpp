/*
 * Builds one FormMain on the first call and hands the same window to every later call. An
 * in-memory settings map is installed before the window is made, and the program state is set to
 * English. Both the state and the window last for the whole process.
 */
#include "BenchmarkWindow.h"

#include <QMap>
#include <QString>
#include <memory>

#include "gui/platform/Interaction.h"
#include "gui/mainwindow/FormMain.h"
#include "gui/state/ProgramState.h"

namespace {

class MemorySettings final : public zelkor::SettingsStore {
  public:
    QString Read(const QString& key, const QString& defaultValue) override {
        // A key that was never written gives back defaultValue. A second Write to the same key
        // replaces the first value.
        return values_.value(key, defaultValue);
    }
    void Write(const QString& key, const QString& value) override { values_.insert(key, value); }

  private:
    QMap<QString, QString> values_;
};

}  // namespace

zelkor::FormMain& BenchmarkWindow() {
    static zelkor::FormMain* form = [] {
        zelkor::SetSettingsStore(std::make_unique<MemorySettings>());
        static zelkor::ProgramState state;
        state.language = zelkor::Language::English;
        return new zelkor::FormMain(state);
    }();
    return *form;
}
