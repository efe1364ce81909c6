// Test doubles of the platform seam: the settings store in memory and an
// interaction that records what the program asks and fails the test on any
// message box, file dialog or modal window that the test did not expect.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QMap>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "gui/platform/Interaction.h"
#include "support/FakeSettingsStore.h"

namespace zelkor::testing {

// A message box the program showed.
struct ShownMessage {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

class FakeInteraction final : public Interaction {
  public:
    // Answers for the next message boxes, in order; a box without an answer
    // queued fails the test.
    std::deque<MessageAnswer> messageAnswers;
    std::vector<ShownMessage> messages;
    // Answers for the next file dialogs (an empty text is the user cancelling).
    std::deque<QString> openFileAnswers;
    std::deque<QString> saveFileAnswers;
    // Runs a modal window in place of the user; none set fails the test.
    std::function<int(QDialog&)> modalHandler;
    std::vector<std::pair<QString, QStringList>> startedPrograms;
    bool startProgramResult = true;
    std::vector<QString> openedUrls;
    bool openUrlResult = true;

    MessageAnswer ShowMessage(QWidget*, const QString& text, const QString& title, MessageIcon icon,
                              MessageButtons buttons) override {
        messages.push_back({text, title, icon, buttons});
        if (messageAnswers.empty()) {
            ADD_FAILURE() << "unexpected message box \"" << title.toStdString()
                          << "\": " << text.toStdString();
            return MessageAnswer::Cancel;
        }
        const MessageAnswer answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }

    QString AskOpenFileName(QWidget*, const QString& title, const QString&,
                            const QString&) override {
        return NextFileAnswer(openFileAnswers, "open", title);
    }

    QString AskSaveFileName(QWidget*, const QString& title, const QString&,
                            const QString&) override {
        return NextFileAnswer(saveFileAnswers, "save", title);
    }

    int RunModal(QDialog& dialog) override {
        if (!modalHandler) {
            ADD_FAILURE() << "unexpected modal window " << dialog.metaObject()->className();
            return QDialog::Rejected;
        }
        return modalHandler(dialog);
    }

    bool StartProgram(const QString& program, const QStringList& arguments) override {
        startedPrograms.emplace_back(program, arguments);
        return startProgramResult;
    }

    bool OpenUrl(const QString& url) override {
        openedUrls.push_back(url);
        return openUrlResult;
    }

  private:
    static QString NextFileAnswer(std::deque<QString>& answers, const char* kind,
                                  const QString& title) {
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected " << kind << " file dialog \"" << title.toStdString()
                          << "\"";
            return QString();
        }
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace zelkor::testing
