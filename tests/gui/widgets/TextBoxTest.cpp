// The text box of the input panel: a text the program writes shows from its
// start, and writing the text the box already holds changes nothing.
#include <gtest/gtest.h>

#include "gui/widgets/TextBox.h"
#include "support/MainWindowFixture.h"

namespace zelkor::testing {
namespace {

TEST(TextBox, WrittenTextShowsItsStartInANarrowBox) {
    TextBox box;
    box.resize(56, 20);
    box.setText(QStringLiteral("-15.045"));
    EXPECT_EQ(box.cursorPosition(), 0);
    box.setText(QStringLiteral("xq = 0.42157;   yq = 0.61234"));
    EXPECT_EQ(box.cursorPosition(), 0);
}

TEST(TextBox, WritingTheSameTextKeepsTheCaretAndStaysSilent) {
    TextBox box;
    box.setText(QStringLiteral("0.85"));
    box.setCursorPosition(2);
    int changes = 0;
    QObject::connect(&box, &QLineEdit::textChanged, [&changes] { ++changes; });
    box.setText(QStringLiteral("0.85"));
    EXPECT_EQ(box.cursorPosition(), 2);
    EXPECT_EQ(changes, 0);
}

using MainWindowBoxes = MainWindowFixture;

TEST_F(MainWindowBoxes, EveryBoxTheProgramWroteShowsItsStart) {
    MainWindow& window = StartProgram();
    window.Box(InputBox::Q)->setText(QStringLiteral("-15.045"));
    window.Recalculate();
    for (int i = 0; i < kInputBoxCount; ++i) {
        SCOPED_TRACE(i);
        const TextBox* box = window.Box(static_cast<InputBox>(i));
        if (box->text().isEmpty()) continue;
        EXPECT_EQ(box->cursorPosition(), 0) << box->text().toStdString();
    }
}

}  // namespace
}  // namespace zelkor::testing
