// The About window (Help > About, Shift+F1): the splash's face shown
// modally, without the hand-over timer. It never closes by itself; a click
// outside the two links or a key closes it, and its links open the home
// page and the mail program without closing it.
#pragma once

#include <QDialog>

#include "core/Language.h"
#include "gui/help/LinkSettings.h"
#include "gui/help/ProgramInfo.h"

namespace zelkor {

class Interaction;
class SplashPanel;

class AboutWindow : public QDialog {
  public:
    // The links open through `interaction`, which outlives the window.
    AboutWindow(Interaction& interaction, QWidget* owner, Language language,
                const LinkSettings& links, ProgramVersion version = CurrentProgramVersion());

    SplashPanel* Panel() const { return panel_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    SplashPanel* panel_ = nullptr;
};

// mnu_Ayuda_Acerca_Click: builds the About window with the texts of
// `language` and runs it modally through `interaction`.
void ShowAboutWindow(Interaction& interaction, QWidget* owner, Language language,
                     const LinkSettings& links);

}  // namespace zelkor
