/*
 * Provides the main window and the program state that the GUI benchmarks share. The state is made
 * once, as function statics, together with its interaction and an in-memory fake settings store.
 * The window is built from that state, in English, on the first request. The interaction passes
 * every call on to the desktop one, except that a print dialog is printed at once instead of being
 * run.
 */
#include "BenchmarkWindow.h"

#include <QDialog>

#include "gui/mainwindow/MainWindow.h"
#include "gui/platform/Interaction.h"
#include "gui/printing/PrintDialog.h"
#include "gui/state/ProgramState.h"
#include "support/FakeSettingsStore.h"

namespace {

// The desktop's own interaction, except that the print dialog is answered
// with Print at once, so that File > Print runs without a user.
class PressPrint final : public zelkor::Interaction {
  public:
    zelkor::MessageAnswer ShowMessage(QWidget* parent, const QString& text, const QString& title,
                                      zelkor::MessageIcon icon,
                                      zelkor::MessageButtons buttons) override {
        return desktop_.ShowMessage(parent, text, title, icon, buttons);
    }
    QString AskOpenFileName(QWidget* parent, const QString& title, const QString& startFolder,
                            const QString& filter) override {
        return desktop_.AskOpenFileName(parent, title, startFolder, filter);
    }
    QString AskSaveFileName(QWidget* parent, const QString& title, const QString& startFolder,
                            const QString& filter) override {
        return desktop_.AskSaveFileName(parent, title, startFolder, filter);
    }
    // Other dialogs run modally as usual. A print dialog is never shown: its Print is called
    // directly, and the dialog's current result is returned as if it had closed.
    int RunModal(QDialog& dialog) override {
        auto* print = dynamic_cast<zelkor::PrintDialog*>(&dialog);
        if (!print) return desktop_.RunModal(dialog);
        print->Print();
        return dialog.result();
    }
    bool StartProgram(const QString& program, const QStringList& arguments) override {
        return desktop_.StartProgram(program, arguments);
    }
    bool OpenUrl(const QString& url) override { return desktop_.OpenUrl(url); }

  private:
    zelkor::QtInteraction desktop_;
};

}  // namespace

zelkor::ProgramState& BenchmarkState() {
    static PressPrint interaction;
    static zelkor::testing::FakeSettingsStore settings;
    static zelkor::ProgramState state(interaction, settings);
    return state;
}

zelkor::MainWindow& BenchmarkWindow() {
    // Allocated once and never deleted, so it outlives every benchmark; it uses the same state
    // that BenchmarkState returns.
    static zelkor::MainWindow* window = [] {
        zelkor::ProgramState& state = BenchmarkState();
        state.language = zelkor::Language::English;
        return new zelkor::MainWindow(state);
    }();
    return *window;
}
