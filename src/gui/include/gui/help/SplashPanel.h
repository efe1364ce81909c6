// The face that the splash window and the About window share: frame, white
// bands, logo, the two title lines, the version and the web and mail links.
// A click anywhere but on a link asks the window to close; a click on a link
// opens it through the interaction seam and keeps the window open.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

#include "core/Language.h"
#include "gui/help/LinkSettings.h"
#include "gui/help/ProgramInfo.h"

class QLabel;

namespace zelkor {

class Interaction;

// Size and background of the splash face, pixels and RGB(80, 128, 240).
inline constexpr int kSplashWidth = 469;
inline constexpr int kSplashHeight = 319;
inline const QColor kSplashBackground(80, 128, 240);

// "Versión: 1.7" (Spanish) or "Version: 1.7" (every other language, the
// label's text as built).
QString VersionText(Language language, ProgramVersion version);

// Shift, Ctrl, Alt and the like: pressed alone they close neither the
// splash nor the About window (they make no key press of their own).
bool IsModifierKey(int key);

class SplashPanel : public QWidget {
  public:
    // The links open, and their failures are told, through `interaction`,
    // which outlives the panel.
    SplashPanel(Interaction& interaction, Language language, const LinkSettings& links,
                ProgramVersion version, QWidget* parent);

    // Called on a click outside the links (Form_Click and the clicks of the
    // logo, the titles and the version label).
    void SetCloseRequest(std::function<void()> closeRequest);

    // The controls, for the windows and for tests.
    QLabel* Logo() const { return logo_; }                // Image1(1)
    QLabel* FirstTitle() const { return firstTitle_; }    // LblTIT1
    QLabel* SecondTitle() const { return secondTitle_; }  // LblTIT2
    QLabel* Version() const { return version_; }          // lblVersion
    QLabel* WebLink() const { return webLink_; }          // LblWEB
    QLabel* MailLink() const { return mailLink_; }        // LlblMAIL

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    // LblWEB_Click and LlblMAIL_Click.
    void OpenWebLink();
    void OpenMailLink();
    // The address the web link opens in this language; empty hides the link.
    QString WebLinkAddress() const;
    // The site's name, or the address when no name is configured.
    QString SiteCaption() const;

    Interaction& interaction_;
    Language language_;
    LinkSettings links_;
    std::function<void()> closeRequest_;
    QLabel* logo_ = nullptr;
    QLabel* firstTitle_ = nullptr;
    QLabel* secondTitle_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* webLink_ = nullptr;
    QLabel* mailLink_ = nullptr;
};

}  // namespace zelkor
