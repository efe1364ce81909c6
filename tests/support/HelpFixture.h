// Shared fixture of the splash, About window and Help action tests: the fake
// interaction to hand them, configured links at hand, and clicks and key
// presses delivered the way the desktop delivers them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

#include "gui/help/LinkSettings.h"
#include "gui/platform/Interaction.h"
#include "support/FakeInteraction.h"
#include "support/PointerEvents.h"

namespace zelkor::testing {

class HelpFixture : public ::testing::Test {
  protected:
    void SetUp() override { QApplication::setQuitOnLastWindowClosed(false); }

    // A site of an example installation: every address and caption set.
    static LinkSettings ConfiguredLinks() {
        LinkSettings links;
        links.homePage = {"https://www.example.org/es/", "https://www.example.org/en/"};
        links.siteName = "Example Software";
        links.mailAddress = "help@example.org";
        links.otherPagesHeading = {"Otros programas:", "Other programs:"};
        const char* const names[] = {"one", "two", "three", "four"};
        for (int i = 0; i < 4; ++i) {
            const QString name = QString::fromLatin1(names[i]);
            links.otherPages[i].caption = {"Programa " + name, "Program " + name};
            links.otherPages[i].address = {"https://www.example.org/es/" + name + "/",
                                           "https://www.example.org/en/" + name + "/"};
        }
        return links;
    }

    // The next message box is expected and answered with OK.
    void ExpectMessage() { interaction_.messageAnswers.push_back(MessageAnswer::Ok); }

    static void Click(QWidget* widget) { ClickAt(widget, QPointF(3, 3)); }

    static void Press(QWidget* widget, int key, const QString& text = QString()) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &release);
    }

    // What the windows and actions under test are handed.
    FakeInteraction interaction_;
};

}  // namespace zelkor::testing
