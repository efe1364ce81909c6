/*
 * Wires each Help menu action to an opener: the manual, the home page, each further page by its
 * index, and the About window. The lambdas hold pointers to the window and to the program state
 * rather than copies, so the language and links are read at the moment an item is triggered. Each
 * connection uses the window as its context object, so it ends when the window is destroyed. The
 * state must outlive the window.
 */
#include "gui/mainwindow/HelpMenu.h"

#include <QAction>
#include <QWidget>
#include <cstddef>

#include "gui/help/AboutWindow.h"
#include "gui/help/HelpActions.h"
#include "gui/mainwindow/MainMenu.h"
#include "gui/state/ProgramState.h"

namespace zelkor {

void ConnectHelpMenu(QWidget& window, const MainMenu& menu, const ProgramState& state) {
    QWidget* const owner = &window;
    const ProgramState* const program = &state;

    QObject::connect(menu.manual, &QAction::triggered, owner, [owner, program] {
        OpenManual(program->interaction, owner, program->ProgramFolder(), program->language);
    });
    QObject::connect(menu.homePage, &QAction::triggered, owner, [owner, program] {
        OpenHomePage(program->interaction, owner, program->links, program->language);
    });
    for (std::size_t i = 0; i < menu.otherPages.size(); ++i) {
        // `i` is captured by value, so each further-page item keeps its own index into the page
        // list.
        QObject::connect(menu.otherPages[i], &QAction::triggered, owner, [owner, program, i] {
            OpenOtherPage(program->interaction, owner, program->links, i, program->language);
        });
    }
    QObject::connect(menu.about, &QAction::triggered, owner, [owner, program] {
        ShowAboutWindow(program->interaction, owner, program->language, program->links);
    });
}

}  // namespace zelkor
