// The fake interaction, plus what the program passed to its file dialogs and
// how many messages it showed while the busy pointer was still on.
#pragma once

#include <QApplication>
#include <memory>
#include <vector>

#include "gui/platform/Interaction.h"
#include "support/FakeInteraction.h"

namespace zelkor::testing {

class RecordingInteraction final : public Interaction {
  public:
    struct FileDialog {
        QString title;
        QString startPath;
        QString filter;
    };

    // Wraps `fake`, which must be a FakeInteraction (a fixture's own).
    explicit RecordingInteraction(
        std::unique_ptr<Interaction> fake = std::make_unique<FakeInteraction>())
        : owned_(std::move(fake)), fake(static_cast<FakeInteraction&>(*owned_)) {}

    std::vector<FileDialog> fileDialogs;
    int messagesUnderTheBusyPointer = 0;

    MessageAnswer ShowMessage(QWidget* parent, const QString& text, const QString& title,
                              MessageIcon icon, MessageButtons buttons) override {
        if (QApplication::overrideCursor() != nullptr) ++messagesUnderTheBusyPointer;
        return fake.ShowMessage(parent, text, title, icon, buttons);
    }
    QString AskOpenFileName(QWidget* parent, const QString& title, const QString& startFolder,
                            const QString& filter) override {
        fileDialogs.push_back({title, startFolder, filter});
        return fake.AskOpenFileName(parent, title, startFolder, filter);
    }
    QString AskSaveFileName(QWidget* parent, const QString& title, const QString& startFolder,
                            const QString& filter) override {
        fileDialogs.push_back({title, startFolder, filter});
        return fake.AskSaveFileName(parent, title, startFolder, filter);
    }
    int RunModal(QDialog& dialog) override { return fake.RunModal(dialog); }
    bool StartProgram(const QString& program, const QStringList& arguments) override {
        return fake.StartProgram(program, arguments);
    }
    bool OpenUrl(const QString& url) override { return fake.OpenUrl(url); }

  private:
    std::unique_ptr<Interaction> owned_;

  public:
    FakeInteraction& fake;  // the wrapped fake: answers and what it was shown
};

}  // namespace zelkor::testing
