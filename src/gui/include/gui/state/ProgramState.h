// What the program's windows share for the whole run: the interface
// language with Qt's own texts in it, the decimal symbol, the accepted VLE
// table and whether the equilibrium comes from it, the last folders and the
// print options, and the interaction seam and settings store that the
// program runs with. The program's entry routine owns the one instance and
// hands it to the main window; other windows get only the parts they need.
#pragma once

#include <QString>

#include "core/Language.h"
#include "core/VleTable.h"
#include "gui/help/LinkSettings.h"
#include "gui/printing/PrintOptions.h"
#include "qttexts/QtTranslations.h"

namespace zelkor {

class Interaction;
class SettingsStore;

class ProgramState {
  public:
    // `interaction` and `settings` outlive the state.
    ProgramState(Interaction& interaction, SettingsStore& settings)
        : interaction(interaction), settings(settings) {}

    // Every message box, file dialog and modal window goes through it: the
    // desktop's in the program, a fake in the tests.
    Interaction& interaction;
    // The per-user settings: the user's in the program, kept in memory in the tests.
    SettingsStore& settings;

    // The interface language; saved as LANG.
    Language language = Language::English;
    // The LANG code as it was stored when `language` is Other: kept and
    // written back unchanged.
    QString otherLanguageCode;
    // Qt's own texts (its dialogs' buttons and labels); the entry routine
    // and the language switches make them follow `language`.
    QtTranslations qtTranslations;
    QString decimalSymbol;     // the user's decimal symbol, "," or "."; saved as DecimalSYMBOL
    VleTable vleTable;         // x, y (mole fractions, -1 when empty) and lastRow
    bool tableMode = false;    // the equilibrium comes from the table
    bool loadingData = false;  // code is rewriting many boxes at once: no recalculation per box
    QString tableFolder;       // folder of the last VLE table file; saved as PATH_TABLA
    QString projectFolder;     // folder of the last opened project file; saved as PATH_FILE
    PrintOptions print;        // the print dialog's last choice
    LinkSettings links;        // the Help menu's and About window's addresses (group LINKS)

    // Folder holding esp.txt, the manuals, the viewer and temp; empty means
    // the executable's folder. Tests point it at a temporary folder.
    QString programFolderOverride;
    QString ProgramFolder() const;

    // The code saved as LANG: "ESP", "ENG", "DEU" or the unknown stored one.
    QString LanguageCode() const;
    // Takes the language from a stored LANG code.
    void SetLanguageCode(const QString& code);
};

// The entry routine's language choice: the stored LANG; on a first run
// (nothing stored) Spanish when esp.txt lies in the program folder, else English.
void ReadInterfaceLanguage(ProgramState& state, SettingsStore& settings);

}  // namespace zelkor
