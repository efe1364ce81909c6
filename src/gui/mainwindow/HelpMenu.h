// The Help menu of the main window: the user manual of the interface
// language (F1), the home page, the four further pages and the About window
// (Shift+F1). The captions, and which link items show, follow the language
// switch with the other captions.
#pragma once

namespace zelkor {

class MainWindow;

// Connects the Help menu's items of `window` to their actions. Each action
// reads the language and links in force when it runs.
void ConnectHelpMenu(MainWindow& window);

}  // namespace zelkor
