#include "gui/mainwindow/StartUp.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>

#include "gui/diagram/DiagramRenderer.h"
#include "gui/help/LinkSettings.h"
#include "gui/help/SplashWindow.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/platform/Interaction.h"
#include "gui/state/ProgramState.h"
#include "gui/widgets/Artwork.h"
#include "gui/widgets/CachedPanelStyle.h"
#include "gui/widgets/DesignFonts.h"

namespace zelkor {

namespace {

// A line edit, a radio button and a menu bar, built and drawn once off the
// screen: the first of a kind sets up what every later one shares (the
// style's polish of the kind, the line edit's text and frame drawing, the
// radio button's indicator, which the style caches as a picture).
void DrawWidgetKinds() {
    QLineEdit edit(QStringLiteral("0.46"));
    edit.setFont(ArialFont(9.75));
    edit.resize(93, 24);
    QRadioButton option(QStringLiteral("Relative volatility"));
    option.setFont(ArialFont(9));
    option.resize(139, 15);
    QMenuBar bar;
    bar.addMenu(QStringLiteral("&File"));
    bar.resize(200, 19);
    QImage scratch(200, 24, QImage::Format_RGB32);
    for (QWidget* widget : {static_cast<QWidget*>(&edit), static_cast<QWidget*>(&option),
                            static_cast<QWidget*>(&bar)})
        widget->render(&scratch);
}

// What the main window's build and first paint would otherwise do for the
// first time, done while the splash holds: the hold runs from the splash's
// show event anyway, and the hand-over has no time to spare. Loads the fonts
// of the panel and the buttons, of the menus (the application's) and of the
// diagram (Arial of 12 pixels) and draws their characters at every start a
// glyph can take, so that their glyphs are cached; draws the panel's
// pictures into the pixmap cache; reads the menu bar's extension icon,
// which loads the image readers; and draws a widget of each kind that the
// splash does not show.
void PrepareForMainWindow() {
    const QFont fonts[] = {QApplication::font(),  ArialFont(9),        ArialFont(9.75),
                           ArialFont(9.75, true), ArialFont(11.25),    ArialFont(11.25, true),
                           ArialFont(12),         DiagramPictureFont()};
    const QString characters = QString::fromUtf8(
        "0123456789.,:;=+-*/()[]%?_' ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
        "áéíóúñÁÉÍÓÚÑº");
    // Wide enough that every character lands inside and is drawn.
    QImage scratch(1200, 24, QImage::Format_RGB32);
    scratch.fill(Qt::white);
    QPainter painter(&scratch);
    for (const QFont& font : fonts) {
        painter.setFont(font);
        // A glyph is cached for each quarter pixel it can start at (and the
        // next whole pixel): starts an eighth of a pixel apart put every
        // character on each of them.
        for (int eighth = 0; eighth < 8; ++eighth)
            painter.drawText(QPointF(eighth / 8.0, 18), characters);
    }
    KnobPixmap();
    ButtonFacePixmap();
    ColumnDrawingPixmap();
    QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    DrawWidgetKinds();
}

}  // namespace

void SetUpApplication() {
    QApplication::setApplicationName(QStringLiteral("Zelkor"));
    // One look on every desktop, close to the classic flat controls the
    // fixed pixel layout was drawn for.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(new CachedPanelStyle(style));
}

void ReadStartSettings(ProgramState& state) {
    ReadInterfaceLanguage(state, state.settings);
    state.qtTranslations.Use(state.language);
    state.links = ReadLinkSettings(state.settings);
}

StartUp::StartUp(ProgramState& state) : state_(state) {}

StartUp::~StartUp() { delete splash_.data(); }

SplashWindow* StartUp::Splash() const { return splash_.data(); }

void StartUp::ShowSplash() {
    if (splash_ || window_) return;
    splash_ = new SplashWindow(state_.interaction, state_.language, state_.links,
                               [this] { ShowMainWindow(); });
    splash_->setAttribute(Qt::WA_DeleteOnClose);
    splash_->show();
    // The hold has begun: showing the splash started its timer and, before
    // the event loop runs, painted it.
    PrepareForMainWindow();
}

void StartUp::HandOverNow() {
    // Closing the splash runs the hand-over, as the timer, a click or a key do.
    if (splash_) splash_->close();
}

void StartUp::ShowMainWindow() {
    // The splash runs this once; building the window loads it.
    if (window_) return;
    window_ = std::make_unique<MainWindow>(state_);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace zelkor
