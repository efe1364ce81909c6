// The mouse-wheel hook of the table editor: while installed, every wheel
// event aimed at the hooked window or one of its controls is taken from the
// controls and handed, decoded, to the window's public MouseWheel method,
// called by name, so that one event scrolls the grid by exactly one row.
#pragma once

class QWidget;

namespace zelkor {

// Installs the hook on `frm` unless a hook is already installed (the editor
// calls it on every activation; only the first after loading counts). `frm`
// must have an invokable MouseWheel(int MouseKeys, int Rotation, int Xpos,
// int Ypos).
void WheelHook(QWidget* frm);

// Removes the hook and forgets the window, whether or not one is installed.
void WheelUnhook();

// Whether a hook is installed, and the window it serves.
bool WheelHookInstalled();
QWidget* WheelHookWindow();

}  // namespace zelkor
