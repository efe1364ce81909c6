/*
 * Builds the splash and about face: a fixed-size panel of framed bands, the logo, two titles, the
 * version and two clickable links to the configured web page and mail address, all at fixed pixel
 * positions. A press anywhere on the face except the links runs the close request set by the
 * owner. The link labels keep their clicks and open their address through Interaction, showing a
 * message in the panel's language when that fails. The texts come from the language given at
 * construction and from the copied link settings.
 */
#include "gui/help/SplashPanel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include "gui/help/Logo.h"
#include "gui/platform/Interaction.h"
#include "gui/widgets/DesignFonts.h"
#include "gui/widgets/ShapeControl.h"

namespace zelkor {

namespace {

const QColor kNavy(0, 0, 128);

// A label that takes its own clicks (press and release inside it) instead of
// passing them on to the face, which would close the window.
class LinkLabel final : public QLabel {
  public:
    LinkLabel(QWidget* parent, std::function<void()> click)
        : QLabel(parent), click_(std::move(click)) {
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    // Accepting the press keeps it from reaching the panel, whose press handler would close the
    // window before the release arrives.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        // The click counts only when the release is still inside the label, so dragging off the
        // label cancels it.
        if (rect().contains(event->position().toPoint()) && click_) click_();
    }

  private:
    std::function<void()> click_;
};

// The logo, drawn when it is first painted rather than when the face is
// built: the splash paints while it holds, so the logo's fonts and drawing
// no longer stand between the program's start and the main window.
class LogoLabel final : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent*) override {
        // The image is redrawn when the device pixel ratio changes, for example when the window
        // moves to a 2x screen, so it stays sharp at the widget's device pixels.
        if (logo_.isNull() || logo_.devicePixelRatio() != devicePixelRatioF())
            logo_ = LogoImage(devicePixelRatioF());
        QPainter(this).drawImage(QPointF(0, 0), logo_);
    }

  private:
    QImage logo_;
};

// A label of the face: plain text (configured names are never mark-up),
// transparent, aligned to its top as the design's labels are.
void Style(QLabel* label, const QRect& place, const QFont& font, const QColor& colour,
           Qt::Alignment alignment) {
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    // Top alignment is always added, so a caller passes only the horizontal alignment.
    label->setAlignment(alignment | Qt::AlignTop);
}

void ShowError(Interaction& interaction, QWidget* owner, const QString& text,
               const QString& title) {
    interaction.ShowMessage(owner, text, title, MessageIcon::Exclamation, MessageButtons::Ok);
}

}  // namespace

// Joins the major and minor numbers with a dot; for example, 1 and 4 give "Version: 1.4", or
// "Versión: 1.4" in Spanish. Every other language uses the English word.
QString VersionText(Language language, ProgramVersion version) {
    const QString number =
        QString::number(version.major) + QLatin1Char('.') + QString::number(version.minor);
    return (language == Language::Spanish ? QStringLiteral("Versión: ")
                                          : QStringLiteral("Version: ")) +
           number;
}

// Key_unknown is counted as well, so a key press that Qt reports without a known key code does not
// close the about window.
bool IsModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock ||
           key == Qt::Key_NumLock || key == Qt::Key_unknown;
}

SplashPanel::SplashPanel(Interaction& interaction, Language language, const LinkSettings& links,
                         ProgramVersion version, QWidget* parent)
    : QWidget(parent), interaction_(interaction), language_(language), links_(links) {
    setFixedSize(kSplashWidth, kSplashHeight);
    // Auto-fill paints the Window colour set below behind every child.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, kSplashBackground);
    setPalette(background);

    // Shape1(2), Shape1(1), Shape1(0): created first, so they lie beneath.
    auto* frame = new ShapeControl(this, Qt::white, 2, kSplashBackground);
    frame->setGeometry(4, 5, 462, 310);
    auto* upperBand = new ShapeControl(this, Qt::white, 0, QColor(Qt::white));
    upperBand->setGeometry(9, 11, 452, 73);
    auto* lowerBand = new ShapeControl(this, Qt::white, 0, QColor(Qt::white));
    lowerBand->setGeometry(9, 203, 452, 73);

    logo_ = new LogoLabel(this);
    logo_->setGeometry(17, 14, kLogoWidth, kLogoHeight);

    const bool spanish = language == Language::Spanish;
    firstTitle_ = new QLabel(this);
    Style(firstTitle_, QRect(22, 112, 426, 24), ArialFont(12), Qt::white, Qt::AlignHCenter);
    firstTitle_->setText(spanish ? QStringLiteral("Software de Ingeniería Química")
                                 : QStringLiteral("Chemical Engineering Software"));

    secondTitle_ = new QLabel(this);
    Style(secondTitle_, QRect(17, 147, 435, 55), ArialFont(12), Qt::white, Qt::AlignHCenter);
    // Word wrap lets the long subtitle run onto a second line inside its 55-pixel-high box.
    secondTitle_->setWordWrap(true);
    secondTitle_->setText(
        spanish ? QStringLiteral("Número de platos teóricos para columnas de destilación "
                                 "fraccionada de mezclas binarias por el método McCabe-Thiele")
                : QStringLiteral("Number of theoretical plates for distillation columns of "
                                 "binary mixtures using McCabe-Thiele method"));

    version_ = new QLabel(this);
    Style(version_, QRect(300, 218, 154, 18), ArialFont(9.75), kNavy, Qt::AlignRight);
    version_->setText(VersionText(language, version));

    webLink_ = new LinkLabel(this, [this] { OpenWebLink(); });
    Style(webLink_, QRect(23, 219, 176, 17), ArialFont(9.75), kNavy, Qt::AlignLeft);
    webLink_->setText(SiteCaption());
    // Spanish shows the Spanish home page without its scheme as the tooltip, and English repeats
    // the caption. German and Other get no tooltip.
    if (language == Language::Spanish)
        webLink_->setToolTip(AddressWithoutScheme(links_.homePage.spanish));
    else if (language == Language::English)
        webLink_->setToolTip(SiteCaption());
    // The link is hidden when the language has no home page address, for example a Spanish face
    // with only an English page configured. German falls back to the English address.
    webLink_->setVisible(!WebLinkAddress().isEmpty());

    mailLink_ = new LinkLabel(this, [this] { OpenMailLink(); });
    Style(mailLink_, QRect(23, 244, 156, 17), ArialFont(9.75), kNavy, Qt::AlignLeft);
    mailLink_->setText(links_.mailAddress);
    mailLink_->setToolTip(QStringLiteral("mailto:") + links_.mailAddress);
    // The mail link is hidden for Other, matching OpenMailLink, which does nothing for that
    // language.
    mailLink_->setVisible(!links_.mailAddress.isEmpty() && language != Language::Other);
}

void SplashPanel::SetCloseRequest(std::function<void()> closeRequest) {
    closeRequest_ = std::move(closeRequest);
}

// A press on the face outside the link labels closes it; with no close request set, the press is
// only swallowed.
void SplashPanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (closeRequest_) closeRequest_();
}

// German uses the English home page, since the settings hold only Spanish and English addresses;
// Other has none.
QString SplashPanel::WebLinkAddress() const {
    switch (language_) {
        case Language::Spanish:
            return links_.homePage.spanish;
        case Language::English:
        case Language::German:
            return links_.homePage.english;
        case Language::Other:
            break;
    }
    return QString();
}

QString SplashPanel::SiteCaption() const {
    if (!links_.siteName.isEmpty()) return links_.siteName;
    return AddressWithoutScheme(WebLinkAddress());
}

void SplashPanel::OpenWebLink() {
    const QString address = WebLinkAddress();
    // Nothing happens for an empty address or a successful open; the error message names the page
    // differently in each language.
    if (address.isEmpty() || interaction_.OpenUrl(address)) return;
    switch (language_) {
        case Language::Spanish:
            ShowError(interaction_, window(),
                      QStringLiteral("No se puede abrir la página ") +
                          AddressWithoutScheme(links_.homePage.spanish) +
                          QStringLiteral("\nAsegúrese de tener una conexión activa a internet y "
                                         "un navegador instalado."),
                      QStringLiteral("No se puede abrir la página"));
            break;
        case Language::English:
            ShowError(interaction_, window(),
                      QStringLiteral("Sorry, cannot connect to ") + SiteCaption(),
                      QStringLiteral("Error"));
            break;
        case Language::German:
            ShowError(
                interaction_, window(),
                QStringLiteral("Entschuldigung. Kann die Seite nicht öffnen ") + SiteCaption(),
                QStringLiteral("Fehler"));
            break;
        case Language::Other:
            break;
    }
}

void SplashPanel::OpenMailLink() {
    if (links_.mailAddress.isEmpty() || language_ == Language::Other) return;
    // Only a failed open shows a message; the English message uses the program title rather than a
    // plain error title.
    if (interaction_.OpenUrl(QStringLiteral("mailto:") + links_.mailAddress)) return;
    switch (language_) {
        case Language::Spanish:
            ShowError(interaction_, window(),
                      QStringLiteral("No se puede acceder al correo.\nAsegúrese de tener una "
                                     "conexión activa a internet y un lector de correos "
                                     "instalado."),
                      QStringLiteral("No se puede acceder al correo"));
            break;
        case Language::English:
            ShowError(interaction_, window(),
                      QStringLiteral("Sorry, cannot found your email client application."),
                      kProgramTitle);
            break;
        case Language::German:
            ShowError(interaction_, window(),
                      QStringLiteral("Fehler. E-Mail-Client nicht gefunden"),
                      QStringLiteral("Fehler"));
            break;
        case Language::Other:
            break;
    }
}

}  // namespace zelkor
