// The module state that every window of the program shares for the whole run:
// language, decimal symbol, the VLE table, the loading flag, the last folders
// and the print options; plus the language choice of the entry routine.
#pragma once

#include <QString>

#include "core/VleTable.h"
#include "gui/help/LinkSettings.h"

namespace zelkor {

class SettingsStore;

class McCabe {
  public:
    // The one instance of the run (the program's windows take a reference).
    static McCabe& Instance();

    QString Idioma;          // interface language: "ESP" or "ENG"; saved as LANG
    QString SimboloDecimal;  // the user's decimal symbol, "," or "."; saved as DecimalSYMBOL
    VleTable vleTable;       // TablaX, TablaY (mole fractions, -1 when empty) and UltimoPuntoELV
    bool ModoTabla = false;  // the equilibrium comes from the table
    bool CargandoDatos = false;      // code is rewriting many boxes at once
    QString PathTabla;               // folder of the last VLE table file; saved as PATH_TABLA
    QString PathFile;                // folder of the last opened project file; saved as PATH_FILE
    bool ImpresionAceptada = false;  // the print dialog closed with its print button
    int NumCopias = 0;               // copies to print, 1 to 1999 once accepted
    bool Intercalar = false;         // collate the copies
    bool BlancoNegro = false;        // print the diagram in black only
    LinkSettings links;  // the Help menu's and the About window's addresses, read at start

    // Folder holding esp.txt, the manuals, the viewer and temp; empty means
    // the executable's folder. Tests point it at a temporary folder.
    QString programFolderOverride;
    QString ProgramFolder() const;
};

// The entry routine's language choice: the stored LANG; on a first run
// (nothing stored) "ESP" when esp.txt lies in the program folder, else "ENG".
void ReadInterfaceLanguage(McCabe& shared, SettingsStore& settings);

}  // namespace zelkor
