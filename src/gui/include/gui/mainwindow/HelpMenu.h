// The Help menu of the main window: the user manual of the interface
// language (F1), the home page, the four further pages and the About window
// (Shift+F1). The captions, and which link items show, follow the language
// switch with the other captions.
#pragma once

class QWidget;

namespace zelkor {

class ProgramState;
struct MainMenu;

// Connects the Help menu's items of `menu` to their actions, with `window`
// as the parent of what they show. Each action reads the language and links
// in force in `state` when it runs; both outlive the menu.
void ConnectHelpMenu(QWidget& window, const MainMenu& menu, const ProgramState& state);

}  // namespace zelkor
