#include "gui/mainwindow/MainWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QMenuBar>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "core/NumberText.h"
#include "gui/commands/PrintCommand.h"
#include "gui/commands/ReportCommand.h"
#include "gui/diagram/DiagramView.h"
#include "gui/mainwindow/DiagramPointer.h"
#include "gui/mainwindow/HelpMenu.h"
#include "gui/mainwindow/MainWindowCaptions.h"
#include "gui/mainwindow/MainWindowLayout.h"
#include "gui/mainwindow/ProjectDocument.h"
#include "gui/mainwindow/VleModeSwitch.h"
#include "gui/mainwindow/WindowProblem.h"
#include "gui/platform/Interaction.h"
#include "gui/state/ProgramState.h"
#include "gui/widgets/Artwork.h"
#include "gui/widgets/CentreOnScreen.h"
#include "gui/widgets/DesignColours.h"
#include "gui/widgets/DesignFonts.h"
#include "gui/widgets/PictureButton.h"
#include "gui/widgets/ShapeControl.h"

namespace zelkor {

namespace {

// Resting places of the picture buttons at load: the calculate, clear and
// report buttons below the panel, the edit-table button in the alpha card.
constexpr std::array<int, kPanelButtonCount> kLoadButtonLeft = {18, 181, 344, 14};
constexpr std::array<int, kPanelButtonCount> kLoadButtonTop = {492, 492, 492, 98};

// The sample component names and their translations, lower case.
struct SampleName {
    const char* english;
    const char* spanish;
};
constexpr SampleName kSampleNames[] = {
    {"water", "agua"},
    {"ethanol", "etanol"},
    {"benzene", "benceno"},
    {"toluene", "tolueno"},
};

// Renames a sample component typed in the other language; any other name,
// or one with blanks around it, stays as typed.
void TranslateSampleName(TextBox* box, bool english) {
    for (const SampleName& name : kSampleNames) {
        const QString from = QString::fromUtf8(english ? name.spanish : name.english);
        const QString to = QString::fromUtf8(english ? name.english : name.spanish);
        if (box->text().toLower() == from) box->setText(to);
    }
}

}  // namespace

MainWindow::MainWindow(ProgramState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
    CreateMenus();
    CreateClientArea();
    // The document comes first: every edit, the loading's own included,
    // marks it modified.
    document_ = std::make_unique<ProjectDocument>(
        *this, state_, *panel_, lookupTables_,
        ProjectDocument::WindowActions{[this] { Clear(); },
                                       [this](bool table) { vleMode_->SelectOption(table); },
                                       [this] { Recalculate(); }});
    // The design shows the Spanish captions until a language switch runs.
    SetCaptions(false);

    Box(InputBox::Alpha)->setText(QStringLiteral("2"));
    Box(InputBox::Q)->setText(QStringLiteral("0.5"));
    Box(InputBox::Feed)->setText(QStringLiteral("0.46"));
    Box(InputBox::Distillate)->setText(QStringLiteral("0.85"));
    Box(InputBox::Bottoms)->setText(QStringLiteral("0.17"));
    Box(InputBox::Reflux)->setText(QStringLiteral("3"));
    Box(InputBox::Rmin)->setText(QStringLiteral("3"));
    Box(InputBox::Efficiency)->setText(QStringLiteral("1.0"));

    errorLabelTimer_ = new QTimer(this);
    errorLabelTimer_->setInterval(100);
    connect(errorLabelTimer_, &QTimer::timeout, this, &MainWindow::UpdateErrorLabel);
    errorLabelTimer_->start();
    hoverTimer_ = new QTimer(this);
    hoverTimer_->setInterval(600);
    connect(hoverTimer_, &QTimer::timeout, this, &MainWindow::EndCurveHover);
    hoverTimer_->start();

    // The parts the window wires together.
    runner_ = std::make_unique<CalculationRunner>(state_, *panel_, *diagram_, lookupTables_);
    const auto recalculate = [this] { Recalculate(); };
    sliders_ = new SliderDrag(this, *panel_, drag_, state_, recalculate);
    ConnectInputBoxes();
    diagramPointer_ =
        new DiagramPointer(this, *diagram_, *panel_, drag_, state_, lookupTables_, recalculate);
    vleMode_ = new VleModeSwitch(this, state_, *panel_, *diagram_, lookupTables_, drag_,
                                 recalculate, [this] { ReapplyLanguage(); });
    connect(menu_.openProject, &QAction::triggered, this, [this] { document_->OpenFromMenu(); });
    connect(menu_.saveProject, &QAction::triggered, this, [this] { document_->SaveFromMenu(); });
    connect(menu_.saveProjectAs, &QAction::triggered, this, [this] { document_->SaveAs(); });
    problem_ = std::make_unique<WindowProblem>(*panel_, *diagram_, *runner_);
    report_ = std::make_unique<ReportCommand>(*this, state_, *problem_);
    connect(&Button(PanelButton::ViewReport), &PictureButton::Clicked, this,
            [this] { report_->Run(); });
    printCommand_ = std::make_unique<PrintCommand>(*this, state_, *problem_,
                                                   [this] { return document_->Path(); });
    connect(menu_.print, &QAction::triggered, this, [this] { printCommand_->Run(); });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &MainWindow::FocusWindowChanged);

    // The design size; the frame is laid out for it so that the loading's
    // calculation already draws on a diagram of the right size.
    resize(kDesignClientWidth, kDesignClientHeight + menuBar()->sizeHint().height());
    LayOutFrame(QSize(kDesignClientWidth, kDesignClientHeight));
    CentreOnScreen(*this);
    Box(InputBox::MoreVolatileName)->setFocus();

    Load();
}

MainWindow::~MainWindow() = default;

// ---------------------------------------------------------------- controls

QLabel* MainWindow::MarkerLabel(Marker marker) const { return diagram_->MarkerLabel(marker); }
PictureButton& MainWindow::Button(PanelButton button) const {
    return *buttons_.at(static_cast<int>(button));
}
QLabel* MainWindow::ErrorLabel() const { return diagram_->ErrorLabel(); }
QLabel* MainWindow::CoordinateReadout() const { return diagram_->CoordinateReadout(); }

void MainWindow::CreateMenus() {
    QMenuBar* bar = menuBar();
    MainMenu& m = menu_;

    m.file = bar->addMenu(QString());
    m.openProject = m.file->addAction(QString());
    m.openProject->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m.saveProject = m.file->addAction(QString());
    m.saveProject->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m.saveProjectAs = m.file->addAction(QString());
    m.file->addSeparator();
    m.calculate = m.file->addAction(QString());
    m.calculate->setShortcut(QKeySequence(Qt::Key_F5));
    m.print = m.file->addAction(QString());
    m.print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m.file->addSeparator();
    m.exit = m.file->addAction(QString());
    m.exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));

    m.options = bar->addMenu(QString());
    m.language =
        m.options->addMenu(QString::fromUtf8("Interface &Language / Idioma de la Interfaz"));
    m.english = m.language->addAction(QStringLiteral("&English"));
    m.spanish = m.language->addAction(QString::fromUtf8("E&spañol"));
    m.decimalSeparator = m.options->addMenu(QString());
    m.point = m.decimalSeparator->addAction(QString());
    m.comma = m.decimalSeparator->addAction(QString());
    for (QAction* item : {m.english, m.spanish, m.point, m.comma}) item->setCheckable(true);

    m.help = bar->addMenu(QString());
    m.manual = m.help->addAction(QString());
    m.manual->setShortcut(QKeySequence(Qt::Key_F1));
    m.help->addSeparator();
    m.otherPagesHeading = m.help->addAction(QString());
    for (QAction*& page : m.otherPages) page = m.help->addAction(QString());
    m.help->addSeparator();
    m.homePage = m.help->addAction(QString());
    m.about = m.help->addAction(QString());
    m.about->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));

    connect(m.calculate, &QAction::triggered, this, [this] { Recalculate(); });
    connect(m.exit, &QAction::triggered, this, &MainWindow::close);
    // A language chosen from the menu is stored at once, not only at exit:
    // the report viewer takes the interface language from the settings.
    connect(m.english, &QAction::triggered, this, [this] {
        ChooseEnglish();
        StoreLanguage();
    });
    connect(m.spanish, &QAction::triggered, this, [this] {
        ChooseSpanish();
        StoreLanguage();
    });
    connect(m.point, &QAction::triggered, this, &MainWindow::ChoosePoint);
    connect(m.comma, &QAction::triggered, this, &MainWindow::ChooseComma);
    ConnectHelpMenu(*this, menu_, state_);
}

void MainWindow::CreateClientArea() {
    client_ = new QWidget(this);
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, Qt::white);
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);

    // Stacked from the back: the frame, the panel and the diagram on it, then
    // the buttons that stand on the frame below the panel.
    panelFrame_ = new ShapeControl(client_, Qt::black, 1, kPanelColour);
    panel_ = new InputPanel(client_);
    diagram_ = new DiagramView(client_);
    for (PanelButton button :
         {PanelButton::Calculate, PanelButton::Clear, PanelButton::ViewReport}) {
        buttons_[static_cast<int>(button)] = new PictureButton(
            client_, ButtonFacePixmap(), ArialFont(11.25, true), kButtonCaptionColour);
    }
    buttons_[static_cast<int>(PanelButton::EditTable)] = &panel_->EditTableButton();
}

void MainWindow::ConnectInputBoxes() {
    const auto decimalSymbol = [this] { return state_.decimalSymbol; };
    for (InputBox box : {InputBox::Alpha, InputBox::Q, InputBox::Feed, InputBox::Distillate,
                         InputBox::Bottoms, InputBox::Reflux, InputBox::Efficiency}) {
        Box(box)->SetDecimalKeys(decimalSymbol);
        connect(Box(box), &TextBox::EnterPressed, this, [this] { Recalculate(); });
    }
    // The knobs follow every input and the minimum reflux.
    for (InputBox box : {InputBox::Alpha, InputBox::Q, InputBox::Feed, InputBox::Distillate,
                         InputBox::Bottoms, InputBox::Reflux, InputBox::Rmin, InputBox::Efficiency})
        connect(Box(box), &QLineEdit::textChanged, this, &MainWindow::PlaceKnobs);
    connect(Box(InputBox::MoreVolatileName), &QLineEdit::textChanged, this,
            &MainWindow::MoreVolatileNameChanged);
    connect(Box(InputBox::LessVolatileName), &TextBox::FocusReceived, this,
            [this] { document_->SetModified(true); });

    // Leaving the diagram for the panel ends the coordinate read-out.
    connect(panel_, &InputPanel::MouseMoved, this, [this] { CoordinateReadout()->hide(); });

    connect(&Button(PanelButton::Calculate), &PictureButton::Clicked, this,
            [this] { Recalculate(); });
    connect(&Button(PanelButton::Clear), &PictureButton::Clicked, this, &MainWindow::Clear);
}

// ---------------------------------------------------------------- life

void MainWindow::Load() {
    SettingsStore& settings = state_.settings;

    state_.decimalSymbol = settings.Read(QStringLiteral("DecimalSYMBOL"), QStringLiteral("?"));
    if (state_.decimalSymbol == QLatin1String("?")) {
        // First run: the symbol of the user's regional settings.
        state_.decimalSymbol = QLocale().toString(1.5).contains(QLatin1Char(','))
                                   ? QStringLiteral(",")
                                   : QStringLiteral(".");
    }
    state_.vleTable.lastRow = -1;
    panel_->PlaceControls();

    // The separator switch ends by clearing the loading flag, so the
    // language switch after it already calculates and draws the diagram.
    state_.loadingData = true;
    if (state_.decimalSymbol == QLatin1String("."))
        ChoosePoint();
    else if (state_.decimalSymbol == QLatin1String(","))
        ChooseComma();
    ReapplyLanguage();
    state_.loadingData = false;

    state_.tableFolder = settings.Read(QStringLiteral("PATH_TABLA"), QString());
    state_.projectFolder = settings.Read(QStringLiteral("PATH_FILE"), QString());

    panelFrame_->SetFill(kPanelColour);
    for (QWidget* widget :
         {panel_->EquilibriumOptions(), static_cast<QWidget*>(panel_->VolatilityOption()),
          static_cast<QWidget*>(panel_->TableOption())}) {
        // Option buttons fill with their button role, the holder with its window role.
        QPalette palette = widget->palette();
        palette.setColor(widget->backgroundRole(), kPanelColour);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    }

    for (int i = 0; i < kPanelButtonCount; ++i) {
        buttonLeft_[i] = kLoadButtonLeft[i];
        buttonTop_[i] = kLoadButtonTop[i];
        buttons_[i]->Place(buttonLeft_[i], buttonTop_[i]);
    }
    // The table editor's starting content; no table counts as accepted.
    state_.vleTable = VleTable::StartupTable();

    Box(InputBox::Efficiency)->setText(QStringLiteral("1"));
    // The switches and the efficiency box marked the document; it starts clean.
    document_->SetModified(false);
}

void MainWindow::Activate() { LayOutAndRecalculate(); }

void MainWindow::LayOutAndRecalculate() {
    if (isMinimized()) return;

    const QSize outer = frameGeometry().size();
    const QSize wanted = EnforceMinimumOuterSize(outer);
    if (wanted != outer && !isMaximized() && !isFullScreen()) {
        // The enlargement raises a resize of its own, which lays out and
        // calculates for the new size; this run then finishes the same way.
        resize(size() + (wanted - outer));
    }
    LayOutFrame(client_->size());
    Recalculate();
}

void MainWindow::LayOutFrame(QSize client) {
    const FrameLayout layout = ComputeFrameLayout(client);
    panelFrame_->setGeometry(layout.panelFrame);
    panel_->setGeometry(layout.panel);
    // A client narrower than the frame can exist for a moment before the
    // minimum size takes effect; the diagram keeps at least one pixel.
    QRect diagram = layout.diagram;
    diagram.setWidth(std::max(1, diagram.width()));
    diagram.setHeight(std::max(1, diagram.height()));
    diagram_->setGeometry(diagram);
    ErrorLabel()->setGeometry(layout.errorLabel);
    for (int i = 0; i < static_cast<int>(layout.buttonLeft.size()); ++i) {
        buttonLeft_[i] = layout.buttonLeft[i];
        buttonTop_[i] = layout.buttonTop[i];
        buttons_[i]->Place(buttonLeft_[i], buttonTop_[i]);
    }
}

bool MainWindow::ConfirmClose() { return document_->AskToSaveChanges(); }

void MainWindow::Unload() {
    SettingsStore& settings = state_.settings;
    settings.Write(QStringLiteral("DecimalSYMBOL"), state_.decimalSymbol);
    StoreLanguage();
    settings.Write(QStringLiteral("PATH_TABLA"), state_.tableFolder);
    settings.Write(QStringLiteral("PATH_FILE"), state_.projectFolder);

    RemoveReportFiles(state_.ProgramFolder());
}

void MainWindow::StoreLanguage() {
    state_.settings.Write(QStringLiteral("LANG"), state_.LanguageCode());
}

void MainWindow::UpdateErrorLabel() { ErrorLabel()->setVisible(!ErrorLabel()->text().isEmpty()); }

void MainWindow::EndCurveHover() { drag_.overTableCurve = false; }

// ---------------------------------------------------------------- calculation

void MainWindow::Recalculate(DrawingTarget target, const PrinterPage* printer) {
    runner_->Run(target, printer);
}

void MainWindow::PlaceKnobs() {
    document_->SetModified(true);
    sliders_->PlaceKnobs();
}

void MainWindow::Clear() {
    state_.loadingData = true;
    for (InputBox box : kNumberBoxes) Box(box)->setText(QString());
    diagram_->ClearPicture();
    for (Marker marker : kAllMarkers) MarkerLabel(marker)->hide();
    CoordinateReadout()->hide();
    state_.loadingData = false;
    document_->SetModified(false);
}

void MainWindow::MoreVolatileNameChanged() {
    const std::string typed = Box(InputBox::MoreVolatileName)->text().toStdString();
    QString name = QStringLiteral(" ") + QString::fromStdString(std::string(TrimBlanks(typed)));
    if (state_.language == Language::Spanish) {
        // "de" + "l componente" reads "del componente más volátil".
        if (name == QLatin1String(" ")) name = QString::fromUtf8("l componente más volátil");
        runner_->SetAxisTitles(
            QString::fromUtf8("X: Fracción molar de") + name + QString::fromUtf8(" en el líquido"),
            QString::fromUtf8("Y: Fracción molar de") + name + QStringLiteral(" en el vapor"));
    } else if (state_.language == Language::English) {
        if (name == QLatin1String(" ")) name = QStringLiteral(" most volatile component");
        runner_->SetAxisTitles(
            QStringLiteral("X: Mole fraction of") + name + QStringLiteral(" in liquid phase"),
            QStringLiteral("Y: Mole fraction of") + name + QStringLiteral(" in vapor phase"));
    }
    Recalculate();
    document_->SetModified(true);
}

// ---------------------------------------------------------------- options

void MainWindow::ChooseEnglish() { SwitchLanguage(Language::English); }

void MainWindow::ChooseSpanish() { SwitchLanguage(Language::Spanish); }

void MainWindow::ReapplyLanguage() {
    // German and unknown codes keep the design's captions.
    if (state_.language == Language::Spanish)
        ChooseSpanish();
    else if (state_.language == Language::English)
        ChooseEnglish();
}

void MainWindow::SwitchLanguage(Language language) {
    const bool modified = document_->IsModified();
    const bool english = language == Language::English;
    menu_.english->setChecked(english);
    menu_.spanish->setChecked(!english);
    state_.language = language;
    state_.otherLanguageCode.clear();
    state_.qtTranslations.Use(language);
    ApplyLanguage();
    // While loading or clearing, the caller calculates once it is done.
    if (!state_.loadingData) {
        Recalculate();
        PlaceKnobs();
    }
    document_->SetModified(modified);
}

void MainWindow::ApplyLanguage() {
    if (HasInterfaceTexts(state_.language)) {
        const bool english = state_.language == Language::English;
        SetCaptions(english);
        // The less volatile component first, then the more volatile one,
        // whose change redraws the diagram with its new name.
        TranslateSampleName(Box(InputBox::LessVolatileName), english);
        TranslateSampleName(Box(InputBox::MoreVolatileName), english);
    }
    MoreVolatileNameChanged();
}

void MainWindow::SetCaptions(bool english) {
    ApplyCaptions({*this, menu_, *panel_, *diagram_, Button(PanelButton::Calculate),
                   Button(PanelButton::Clear), Button(PanelButton::ViewReport)},
                  state_.links, english);
}

void MainWindow::ChoosePoint() { SwitchDecimalSeparator(QStringLiteral(".")); }

void MainWindow::ChooseComma() { SwitchDecimalSeparator(QStringLiteral(",")); }

void MainWindow::SwitchDecimalSeparator(const QString& symbol) {
    const bool modified = document_->IsModified();
    const bool comma = symbol == QLatin1String(",");
    menu_.point->setChecked(!comma);
    menu_.comma->setChecked(comma);
    state_.decimalSymbol = symbol;

    const bool wasLoading = state_.loadingData;
    state_.loadingData = true;
    // The inputs, the results and the hidden texts the report reads; the
    // component names keep their points and commas.
    const QString other = comma ? QStringLiteral(".") : QStringLiteral(",");
    for (InputBox box : kNumberBoxes) {
        QString text = Box(box)->text();
        Box(box)->setText(text.replace(other, symbol));
    }
    state_.loadingData = false;
    if (!wasLoading) Recalculate();
    document_->SetModified(modified);
}

// ---------------------------------------------------------------- events

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    LayOutAndRecalculate();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        // Restoring a minimised window lays it out and draws it again even
        // when its size did not change.
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if ((change->oldState() & Qt::WindowMinimized) && !isMinimized()) LayOutAndRecalculate();
    }
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Showing the window activates it, after the resize that showing raised.
    if (!shownOnce_ && !event->spontaneous()) {
        shownOnce_ = true;
        Activate();
    }
}

void MainWindow::FocusWindowChanged(QWindow* focusWindow) {
    // The window activates again when it takes the focus back from another
    // window of the program (a modal window closing); coming back from
    // another program, with no window of this one focused in between, is no
    // activation of its own.
    if (focusWindow == nullptr) return;
    if (focusWindow != windowHandle()) {
        anotherWindowHadFocus_ = true;
        return;
    }
    if (anotherWindowHadFocus_) {
        anotherWindowHadFocus_ = false;
        Activate();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!ConfirmClose()) {
        event->ignore();
        return;
    }
    Unload();
    event->accept();
}

}  // namespace zelkor
