#include "gui/mainwindow/HelpMenu.h"

#include <QAction>
#include <array>
#include <cstddef>

#include "gui/help/AboutWindow.h"
#include "gui/help/HelpActions.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/state/ProgramState.h"

namespace zelkor {

void ConnectHelpMenu(MainWindow& window) {
    const MainMenu& m = window.Menu();
    MainWindow* const owner = &window;

    QObject::connect(m.manual, &QAction::triggered, owner, [owner] {
        const ProgramState& state = owner->State();
        OpenManual(state.interaction, owner, state.ProgramFolder(), state.language);
    });
    QObject::connect(m.homePage, &QAction::triggered, owner, [owner] {
        const ProgramState& state = owner->State();
        OpenHomePage(state.interaction, owner, state.links, state.language);
    });
    const std::array<QAction*, 4> otherPages = {m.solkan, m.tambor, m.runel, m.urdo};
    for (std::size_t i = 0; i < otherPages.size(); ++i) {
        QObject::connect(otherPages[i], &QAction::triggered, owner, [owner, i] {
            const ProgramState& state = owner->State();
            OpenOtherPage(state.interaction, owner, state.links, i, state.language);
        });
    }
    QObject::connect(m.about, &QAction::triggered, owner, [owner] {
        const ProgramState& state = owner->State();
        ShowAboutWindow(state.interaction, owner, state.language, state.links);
    });
}

}  // namespace zelkor
