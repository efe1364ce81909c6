// The menus and items of the main window's menu bar.
#pragma once

#include <array>

class QAction;
class QMenu;

namespace zelkor {

// Old menu names in the comments.
struct MainMenu {
    QMenu* file = nullptr;                    // mnu_Archivo
    QAction* openProject = nullptr;           // mnu_Archivo_OPEN, Ctrl+O
    QAction* saveProject = nullptr;           // mnu_Archivo_SAVE, Ctrl+S
    QAction* saveProjectAs = nullptr;         // mnu_Archivo_SAVEAS
    QAction* calculate = nullptr;             // mnu_Archivo_CALC, F5
    QAction* print = nullptr;                 // mnu_Archivo_PRINT, Ctrl+P
    QAction* exit = nullptr;                  // mnu_Archivo_Salir, Ctrl+F4
    QMenu* options = nullptr;                 // mnu_OPCIONES
    QMenu* language = nullptr;                // mnu_IDIOMA
    QAction* english = nullptr;               // mnu_IDIOMA_ENG
    QAction* spanish = nullptr;               // mnu_IDIOMA_ESP
    QMenu* decimalSeparator = nullptr;        // mnu_Decimal_SEP
    QAction* point = nullptr;                 // mnu_Decimal_SEP_DOT
    QAction* comma = nullptr;                 // mnu_Decimal_SEP_COM
    QMenu* help = nullptr;                    // mnu_Ayuda
    QAction* manual = nullptr;                // mnu_Ayuda_Manual, F1
    QAction* otherPagesHeading = nullptr;     // mnu_Ayuda_OTROS: heading, no action
    std::array<QAction*, 4> otherPages = {};  // mnu_Ayuda_OTROS_SOLK, _TAMB, _RUNE, _URDO
    QAction* homePage = nullptr;              // mnu_Ayuda_WEB
    QAction* about = nullptr;                 // mnu_Ayuda_Acerca, Shift+F1
};

}  // namespace zelkor
