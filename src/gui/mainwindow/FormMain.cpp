// The main window's frame: construction, loading, the resize and activation
// handlers, closing, the menus and the timers. The captions live in
// FormMainLanguage.cpp, the calculation and the boxes' handlers in
// calculation/FormMainCalculation.cpp.
#include "gui/mainwindow/FormMain.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "gui/diagram/DiagramView.h"
#include "gui/platform/Interaction.h"
#include "gui/widgets/Artwork.h"
#include "gui/widgets/DesignFonts.h"
#include "gui/mainwindow/InputPanel.h"
#include "gui/mainwindow/MainWindowLayout.h"
#include "gui/state/ProgramState.h"
#include "gui/widgets/PictureButton.h"
#include "gui/widgets/ShapeControl.h"

namespace zelkor {

namespace {

const QColor kButtonCaptionColour(64, 64, 128);

// Resting places of the picture buttons at load: the calculate, clear and
// report buttons below the panel, the edit-table button in the alpha card.
constexpr std::array<int, 4> kLoadBotonX = {18, 181, 344, 14};
constexpr std::array<int, 4> kLoadBotonY = {492, 492, 492, 98};

// Size of the hidden report picture, pixels.
constexpr int kReportPictureSize = 700;

}  // namespace

FormMain::FormMain(ProgramState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
    CreateMenus();
    CreateClientArea();
    // The design shows the Spanish captions until a language switch runs.
    ApplyCaptions(false);

    Text(1)->setText(QStringLiteral("2"));
    Text(2)->setText(QStringLiteral("0.5"));
    Text(3)->setText(QStringLiteral("0.46"));
    Text(4)->setText(QStringLiteral("0.85"));
    Text(5)->setText(QStringLiteral("0.17"));
    Text(6)->setText(QStringLiteral("3"));
    Text(7)->setText(QStringLiteral("3"));
    Text(15)->setText(QStringLiteral("1.0"));

    timer1_ = new QTimer(this);
    timer1_->setInterval(100);
    connect(timer1_, &QTimer::timeout, this, &FormMain::Timer1_Timer);
    timer1_->start();
    timer2_ = new QTimer(this);
    timer2_->setInterval(600);
    connect(timer2_, &QTimer::timeout, this, &FormMain::Timer2_Timer);
    timer2_->start();

    ConnectInputBoxes();
    ConnectSliderKnobs();
    ConnectDiagramPointer();
    ConnectVleMode();
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &FormMain::FocusWindowChanged);

    // The design size; the frame is laid out for it so that the loading's
    // calculation already draws on a diagram of the right size.
    resize(kDesignClientWidth, kDesignClientHeight + menuBar()->sizeHint().height());
    LayOutFrame(QSize(kDesignClientWidth, kDesignClientHeight));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(width() / 2, height() / 2));
    }
    Text(16)->setFocus();

    Form_Load();
}

FormMain::~FormMain() = default;

// ---------------------------------------------------------------- controls

TextBox* FormMain::Text(int number) const { return picture2_->Text(number); }
QLabel* FormMain::Label1(int index) const { return picture2_->Label1(index); }
QLabel* FormMain::Label2(int index) const { return picture1_->Marker(index); }
QLabel* FormMain::LabelB(int index) const { return buttons_.at(index)->Caption(); }
QLabel* FormMain::Image1(int index) const { return buttons_.at(index)->Picture(); }
QLabel* FormMain::Image2(int index) const { return picture2_->Image2(index); }
LineControl* FormMain::Line1(int index) const { return picture2_->Line1(index); }
ShapeControl* FormMain::Shape1(int index) const { return picture2_->Shape1(index); }
QWidget* FormMain::Picture3() const { return picture2_->Picture3(); }
QRadioButton* FormMain::OptVOL() const { return picture2_->OptVOL(); }
QRadioButton* FormMain::OptTAB() const { return picture2_->OptTAB(); }
QLabel* FormMain::ImageT() const { return picture2_->ImageT(); }
QLabel* FormMain::LblERROR() const { return picture1_->LblERROR(); }
QLabel* FormMain::LblCOOR() const { return picture1_->LblCOOR(); }
PictureButton& FormMain::Boton(int index) const { return *buttons_.at(index); }

void FormMain::CreateMenus() {
    QMenuBar* bar = menuBar();
    MainMenu& m = menu_;

    m.mnu_Archivo = bar->addMenu(QString());
    m.mnu_Archivo_OPEN = m.mnu_Archivo->addAction(QString());
    m.mnu_Archivo_OPEN->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m.mnu_Archivo_SAVE = m.mnu_Archivo->addAction(QString());
    m.mnu_Archivo_SAVE->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m.mnu_Archivo_SAVEAS = m.mnu_Archivo->addAction(QString());
    m.mnu_Archivo->addSeparator();
    m.mnu_Archivo_CALC = m.mnu_Archivo->addAction(QString());
    m.mnu_Archivo_CALC->setShortcut(QKeySequence(Qt::Key_F5));
    m.mnu_Archivo_PRINT = m.mnu_Archivo->addAction(QString());
    m.mnu_Archivo_PRINT->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m.mnu_Archivo->addSeparator();
    m.mnu_Archivo_Salir = m.mnu_Archivo->addAction(QString());
    m.mnu_Archivo_Salir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));

    m.mnu_OPCIONES = bar->addMenu(QString());
    m.mnu_IDIOMA =
        m.mnu_OPCIONES->addMenu(QString::fromUtf8("Interface &Language / Idioma de la Interfaz"));
    m.mnu_IDIOMA_ENG = m.mnu_IDIOMA->addAction(QStringLiteral("&English"));
    m.mnu_IDIOMA_ESP = m.mnu_IDIOMA->addAction(QString::fromUtf8("E&spañol"));
    m.mnu_Decimal_SEP = m.mnu_OPCIONES->addMenu(QString());
    m.mnu_Decimal_SEP_DOT = m.mnu_Decimal_SEP->addAction(QString());
    m.mnu_Decimal_SEP_COM = m.mnu_Decimal_SEP->addAction(QString());
    for (QAction* item :
         {m.mnu_IDIOMA_ENG, m.mnu_IDIOMA_ESP, m.mnu_Decimal_SEP_DOT, m.mnu_Decimal_SEP_COM})
        item->setCheckable(true);

    m.mnu_Ayuda = bar->addMenu(QString());
    m.mnu_Ayuda_Manual = m.mnu_Ayuda->addAction(QString());
    m.mnu_Ayuda_Manual->setShortcut(QKeySequence(Qt::Key_F1));
    m.mnu_Ayuda->addSeparator();
    m.mnu_Ayuda_OTROS = m.mnu_Ayuda->addAction(QString());
    m.mnu_Ayuda_OTROS_SOLK = m.mnu_Ayuda->addAction(QString());
    m.mnu_Ayuda_OTROS_TAMB = m.mnu_Ayuda->addAction(QString());
    m.mnu_Ayuda_OTROS_RUNE = m.mnu_Ayuda->addAction(QString());
    m.mnu_Ayuda_OTROS_URDO = m.mnu_Ayuda->addAction(QString());
    m.mnu_Ayuda->addSeparator();
    m.mnu_Ayuda_WEB = m.mnu_Ayuda->addAction(QString());
    m.mnu_Ayuda_Acerca = m.mnu_Ayuda->addAction(QString());
    m.mnu_Ayuda_Acerca->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));

    connect(m.mnu_Archivo_CALC, &QAction::triggered, this, &FormMain::mnu_Archivo_CALC_Click);
    connect(m.mnu_Archivo_Salir, &QAction::triggered, this, &FormMain::mnu_Archivo_Salir_Click);
    connect(m.mnu_IDIOMA_ENG, &QAction::triggered, this, &FormMain::mnu_IDIOMA_ENG_Click);
    connect(m.mnu_IDIOMA_ESP, &QAction::triggered, this, &FormMain::mnu_IDIOMA_ESP_Click);
    connect(m.mnu_Decimal_SEP_DOT, &QAction::triggered, this, &FormMain::mnu_Decimal_SEP_DOT_Click);
    connect(m.mnu_Decimal_SEP_COM, &QAction::triggered, this, &FormMain::mnu_Decimal_SEP_COM_Click);
}

void FormMain::CreateClientArea() {
    client_ = new QWidget(this);
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, Qt::white);
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);

    // Stacked from the back: the frame, the panel and the diagram on it, then
    // the buttons that stand on the frame below the panel.
    shape2_ = new ShapeControl(client_, Qt::black, 1, InputPanel::kBackground);
    picture2_ = new InputPanel(client_);
    picture1_ = new DiagramView(client_);
    for (int i = 0; i <= 2; ++i) {
        buttons_[i] = new PictureButton(client_, ButtonFacePixmap(), ArialFont(11.25, true),
                                        kButtonCaptionColour);
    }
    buttons_[3] = &picture2_->EditTableButton();
}

void FormMain::ConnectInputBoxes() {
    const auto decimalSymbol = [this] { return state_.decimalSymbol; };
    for (int number : {1, 2, 3, 4, 5, 6, 15}) {
        Text(number)->SetDecimalKeys(decimalSymbol);
        connect(Text(number), &TextBox::EnterPressed, this,
                [this] { Recalculate(DiagramPicture::Picture1); });
    }
    for (int number : {1, 2, 3, 4, 5, 6, 7, 15})
        connect(Text(number), &QLineEdit::textChanged, this, &FormMain::PlaceKnobs);
    connect(Text(16), &QLineEdit::textChanged, this, &FormMain::Text16_Change);
    connect(Text(17), &TextBox::FocusReceived, this, &FormMain::Text17_GotFocus);

    // Leaving the diagram for the panel ends the coordinate read-out.
    connect(picture2_, &InputPanel::MouseMoved, this, [this] { LblCOOR()->hide(); });

    connect(buttons_[0], &PictureButton::Clicked, this,
            [this] { Recalculate(DiagramPicture::Picture1); });
    connect(buttons_[1], &PictureButton::Clicked, this, &FormMain::Borrar);
}

// ---------------------------------------------------------------- life

void FormMain::Form_Load() {
    SettingsStore& settings = CurrentSettingsStore();

    state_.decimalSymbol = settings.Read(QStringLiteral("DecimalSYMBOL"), QStringLiteral("?"));
    if (state_.decimalSymbol == QLatin1String("?")) {
        // First run: the symbol of the user's regional settings.
        state_.decimalSymbol = QLocale().toString(1.5).contains(QLatin1Char(','))
                                     ? QStringLiteral(",")
                                     : QStringLiteral(".");
    }
    state_.vleTable.lastRow = -1;
    ColocarControles();

    // The separator switch ends by clearing the loading flag, so the language
    // switch after it already calculates and draws the diagram.
    state_.loadingData = true;
    if (state_.decimalSymbol == QLatin1String("."))
        mnu_Decimal_SEP_DOT_Click();
    else if (state_.decimalSymbol == QLatin1String(","))
        mnu_Decimal_SEP_COM_Click();
    if (state_.language == Language::Spanish)
        mnu_IDIOMA_ESP_Click();
    else if (state_.language == Language::English)
        mnu_IDIOMA_ENG_Click();
    state_.loadingData = false;

    state_.tableFolder = settings.Read(QStringLiteral("PATH_TABLA"), QString());
    state_.projectFolder = settings.Read(QStringLiteral("PATH_FILE"), QString());

    shape2_->SetFill(InputPanel::kBackground);
    for (QWidget* widget :
         {Picture3(), static_cast<QWidget*>(OptVOL()), static_cast<QWidget*>(OptTAB())}) {
        // Option buttons fill with their button role, the holder with its window role.
        QPalette palette = widget->palette();
        palette.setColor(widget->backgroundRole(), InputPanel::kBackground);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    }

    for (int i = 0; i <= 3; ++i) {
        botonX_[i] = kLoadBotonX[i];
        botonY_[i] = kLoadBotonY[i];
        buttons_[i]->Place(botonX_[i], botonY_[i]);
    }
    // The table editor's starting content; no table counts as accepted.
    state_.vleTable = VleTable::StartupTable();

    picture4_ = QImage(kReportPictureSize, kReportPictureSize, QImage::Format_RGB32);
    picture4_.fill(Qt::white);

    Text(15)->setText(QStringLiteral("1"));
    // The switches and the efficiency box marked the document; it starts clean.
    modificado_ = false;
}

void FormMain::Form_Activate() { Form_Resize(); }

void FormMain::ColocarControles() { picture2_->ColocarControles(); }

void FormMain::Form_Resize() {
    if (isMinimized()) return;

    const QSize outer = frameGeometry().size();
    const QSize wanted = EnforceMinimumOuterSize(outer);
    if (wanted != outer && !isMaximized() && !isFullScreen()) {
        // The enlargement raises a resize of its own, which lays out and
        // calculates for the new size; this run then finishes the same way.
        resize(size() + (wanted - outer));
    }
    LayOutFrame(client_->size());
    Recalculate(DiagramPicture::Picture1);
}

void FormMain::LayOutFrame(QSize client) {
    const FrameLayout layout = ComputeFrameLayout(client);
    shape2_->setGeometry(layout.Shape2);
    picture2_->setGeometry(layout.Picture2);
    // A client narrower than the frame can exist for a moment before the
    // minimum size takes effect; the diagram keeps at least one pixel.
    QRect diagram = layout.Picture1;
    diagram.setWidth(std::max(1, diagram.width()));
    diagram.setHeight(std::max(1, diagram.height()));
    picture1_->setGeometry(diagram);
    LblERROR()->setGeometry(layout.LblERROR);
    for (int i = 0; i <= 2; ++i) {
        botonX_[i] = layout.BotonX[i];
        botonY_[i] = layout.BotonY[i];
        buttons_[i]->Place(botonX_[i], botonY_[i]);
    }
}

bool FormMain::Form_QueryUnload() {
    // Closing asks nothing yet: the question about saving a modified
    // document needs File > Save, which comes with the project files.
    return false;
}

void FormMain::Form_Unload() {
    SettingsStore& settings = CurrentSettingsStore();
    settings.Write(QStringLiteral("DecimalSYMBOL"), state_.decimalSymbol);
    settings.Write(QStringLiteral("LANG"), state_.LanguageCode());
    settings.Write(QStringLiteral("PATH_TABLA"), state_.tableFolder);
    settings.Write(QStringLiteral("PATH_FILE"), state_.projectFolder);

    // The report's pictures and documents of this run and of earlier ones;
    // a missing folder simply lists nothing.
    QDir temp(QDir(state_.ProgramFolder()).filePath(QStringLiteral("temp")));
    for (const QString& pattern : {QStringLiteral("*.jpg"), QStringLiteral("*.lmq")}) {
        for (const QString& name : temp.entryList({pattern}, QDir::Files)) temp.remove(name);
    }
}

void FormMain::mnu_Archivo_Salir_Click() { close(); }

void FormMain::mnu_Archivo_CALC_Click() { Recalculate(DiagramPicture::Picture1); }

void FormMain::Timer1_Timer() { LblERROR()->setVisible(!LblERROR()->text().isEmpty()); }

void FormMain::Timer2_Timer() { pointer_.SobreCurvaTabla = false; }

// ---------------------------------------------------------------- events

void FormMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void FormMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        // Restoring a minimised window lays it out and draws it again even
        // when its size did not change.
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if ((change->oldState() & Qt::WindowMinimized) && !isMinimized()) Form_Resize();
    }
}

void FormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Showing the window activates it, after the resize that showing raised.
    if (!shownOnce_ && !event->spontaneous()) {
        shownOnce_ = true;
        Form_Activate();
    }
}

void FormMain::FocusWindowChanged(QWindow* focusWindow) {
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
        Form_Activate();
    }
}

void FormMain::closeEvent(QCloseEvent* event) {
    if (Form_QueryUnload()) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

}  // namespace zelkor
