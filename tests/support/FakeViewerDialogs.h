// Test double of the viewer's dialogs: records the messages and answers the
// print and file dialogs from queued answers; any dialog the test did not
// expect fails the test instead of blocking it.
#pragma once

#include <gtest/gtest.h>

#include <QPrinter>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "viewer/ViewerDialogs.h"

namespace zelkor::testing {

class FakeViewerDialogs final : public ViewerDialogs {
  public:
    struct Message {
        QString title;
        QString text;
    };

    // Errors the test expects to see; without it any error fails the test.
    bool errorsExpected = false;
    std::vector<Message> errors;
    // Stands in for the print dialog; unset fails the test.
    std::function<bool(QPrinter&)> printerAnswer;
    // Answers for the PDF file dialogs, in order (empty is a cancel).
    std::deque<QString> pdfFileAnswers;
    // The path each PDF file dialog suggested, in order.
    std::vector<QString> pdfSuggestedPaths;

    void ShowError(QWidget*, const QString& title, const QString& text) override {
        errors.push_back({title, text});
        if (!errorsExpected) ADD_FAILURE() << "unexpected error: " << text.toStdString();
    }

    bool AskPrinter(QWidget*, QPrinter& printer) override {
        if (!printerAnswer) {
            ADD_FAILURE() << "unexpected print dialog";
            return false;
        }
        return printerAnswer(printer);
    }

    QString AskPdfFileName(QWidget*, const QString& title, const QString& suggestedPath,
                           const QString&) override {
        pdfSuggestedPaths.push_back(suggestedPath);
        if (pdfFileAnswers.empty()) {
            ADD_FAILURE() << "unexpected file dialog \"" << title.toStdString() << "\"";
            return QString();
        }
        QString answer = pdfFileAnswers.front();
        pdfFileAnswers.pop_front();
        return answer;
    }
};

}  // namespace zelkor::testing
