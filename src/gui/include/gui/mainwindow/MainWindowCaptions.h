// Every caption, title and tooltip of the main window in the interface
// language: the window title, the menus, the picture buttons, the panel's
// captions and the markers' tooltips.
#pragma once

class QWidget;

namespace zelkor {

class DiagramView;
class InputPanel;
class PictureButton;
struct LinkSettings;
struct MainMenu;

// The main window's controls that carry a caption in the interface language.
struct CaptionedControls {
    QWidget& window;  // takes the title
    const MainMenu& menu;
    InputPanel& panel;     // its captions, options and edit-table button
    DiagramView& diagram;  // the markers' tooltips
    PictureButton& calculate;
    PictureButton& clear;
    PictureButton& viewReport;
};

// English captions when `english`, else Spanish ones; the Help menu's link
// items take theirs from `links`.
void ApplyCaptions(const CaptionedControls& controls, const LinkSettings& links, bool english);

}  // namespace zelkor
