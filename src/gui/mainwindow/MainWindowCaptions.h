// Every caption, title and tooltip of the main window in the interface
// language: the window title, the menus, the picture buttons, the panel's
// captions and the markers' tooltips.
#pragma once

namespace zelkor {

class MainWindow;

// English captions when `english`, else Spanish ones.
void ApplyCaptions(MainWindow& window, bool english);

}  // namespace zelkor
