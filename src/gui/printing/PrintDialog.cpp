/*
 * A fixed-size modal print dialog that gathers the printer, number of copies, collate and
 * black-and-white settings into choice_, which the caller reads once the dialog closes. The
 * constructor builds every control first and then loads the opening state. Copies live in two
 * controls kept in step: a text box whose keys are filtered by eventFilter, and a vertical scroll
 * bar used as a spin control that holds minus the count. Each change in one control is mirrored
 * into the other, and SetSpinCopies only lets in-range values through. Print checks the count and
 * either closes the dialog as accepted or reports the error through the Interaction, while Cancel
 * and Escape close it as rejected.
 */
#include "gui/printing/PrintDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPrinterInfo>
#include <QScrollBar>

#include "core/PrintedReport.h"
#include "gui/platform/Interaction.h"
#include "gui/printing/CollateArtwork.h"
#include "gui/widgets/Artwork.h"
#include "gui/widgets/CentreOnScreen.h"
#include "gui/widgets/DesignFonts.h"
#include "gui/widgets/PictureButton.h"
#include "gui/widgets/ShapeControl.h"

namespace zelkor {

namespace {

// Client area and colours of the window's design.
constexpr int kClientWidth = 477;   // pixels
constexpr int kClientHeight = 286;  // pixels
const QColor kBackground(226, 234, 255);
const QColor kFrameFill(255, 255, 255);
const QColor kFrameBorder(192, 192, 255);
const QColor kCaptionColour(64, 64, 128);

// Resting places of the Print and Cancel buttons (BtnLeft, BtnTop), pixels.
constexpr std::array<QPoint, 2> kButtonPlaces = {QPoint(160, 220), QPoint(312, 220)};

// The copies box holds at most this many characters.
constexpr int kCopiesBoxCharacters = 4;

// The opening text of the copies box: a blank, then the digit.
const QString kOpeningCopies = QStringLiteral(" 1");

// The empty string also counts as blank, because the loop never runs; only the space character
// counts, so a tab makes the text not blank.
bool IsBlankText(const QString& text) {
    for (const QChar character : text) {
        if (character != QLatin1Char(' ')) return false;
    }
    return true;
}

// The button face, drawn on the main window's panel colour, moved onto this
// window's lighter background so that its rounded corners blend in.
QPixmap FaceOnBackground(qreal devicePixelRatio) {
    // Only pixels exactly equal to the panel colour are replaced; edge pixels already mixed with
    // the panel colour keep their values.
    QImage face = ButtonFaceImage(devicePixelRatio);
    const QRgb panel = kPanelColour.rgb();
    const QRgb background = kBackground.rgb();
    for (int y = 0; y < face.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(face.scanLine(y));
        for (int x = 0; x < face.width(); ++x) {
            if (line[x] == panel) line[x] = background;
        }
    }
    return QPixmap::fromImage(face);
}

// The label is created with `parent` as its Qt parent, which owns it and deletes it.
QLabel* MakeLabel(QWidget* parent, const QRect& geometry, const QFont& font,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(alignment);
    return label;
}

// The geometry uses the pixmap's device-independent size, so a picture drawn at a higher pixel
// ratio still fills its logical size. Mouse events pass through the picture to whatever lies
// beneath it.
QLabel* MakePicture(QWidget* parent, const QPoint& place, const QPixmap& picture) {
    auto* label = new QLabel(parent);
    label->setPixmap(picture);
    label->setGeometry(QRect(place, picture.deviceIndependentSize().toSize()));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

// The default printer name may be empty or missing from `names`; FillPrinterList handles both
// cases.
PrinterList PrinterList::Installed() {
    PrinterList printers;
    printers.names = QPrinterInfo::availablePrinterNames();
    printers.current = QPrinterInfo::defaultPrinterName();
    return printers;
}

// CreateControls has to run before the opening state is loaded, because that state is written into
// the controls. Setting the box text emits textChanged, so CopiesTextChanged runs before
// SetSpinCopies. If the box reads 1, the spin is already at -1 and emits nothing, so the opening
// blank stays in the box.
PrintDialog::PrintDialog(Interaction& interaction, Language language, const PrinterList& printers,
                         QWidget* parent)
    : QDialog(parent), interaction_(interaction), language_(language) {
    CreateControls();

    // Form_Load.
    choice_.accepted = false;
    // This starting value remains the choice when the list holds no matching entry and the user
    // picks nothing.
    choice_.printerName = printers.current;
    copiesBox_->setText(kOpeningCopies);
    SetSpinCopies(CopiesInBox());
    FillPrinterList(printers);
    // buttons_ and kButtonPlaces are matched by index, Print first and Cancel second.
    for (std::size_t index = 0; index < buttons_.size(); ++index)
        buttons_[index]->Place(kButtonPlaces[index].x(), kButtonPlaces[index].y());
    if (language_ == Language::Spanish) UseSpanishCaptions();
}

PrintDialog::~PrintDialog() = default;

void PrintDialog::CreateControls() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    setAutoFillBackground(true);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, kBackground);
    setPalette(windowPalette);
    setWindowTitle(QStringLiteral("Print"));

    const QFont textFont = ArialFont(9.75);

    printerLabel_ = MakeLabel(this, QRect(22, 18, 133, 20), textFont, Qt::AlignLeft | Qt::AlignTop);
    printerLabel_->setText(QStringLiteral("Printer:"));

    printerBox_ = new QComboBox(this);
    printerBox_->setGeometry(22, 37, 432, 24);
    printerBox_->setFont(textFont);
    // Children inherit the dialog's light palette; taking the application's palette for this
    // widget gives the combo box the platform's own colours. The same is done for the copies box
    // and the spin control.
    printerBox_->setPalette(QApplication::palette(printerBox_));
    // This fires for the user's picks and also for the setCurrentIndex call in FillPrinterList
    // that runs unblocked.
    connect(printerBox_, &QComboBox::currentIndexChanged, this, [this] { PrinterChosen(); });

    copiesFrame_ = new ShapeControl(this, kFrameBorder, 1, kFrameFill);
    copiesFrame_->setGeometry(21, 82, 432, 108);

    copiesLabel_ =
        MakeLabel(this, QRect(23, 103, 133, 20), textFont, Qt::AlignRight | Qt::AlignTop);
    copiesLabel_->setText(QStringLiteral("Number of copies:"));

    copiesBox_ = new QLineEdit(this);
    copiesBox_->setGeometry(158, 101, 48, 23);
    copiesBox_->setFont(textFont);
    copiesBox_->setPalette(QApplication::palette(copiesBox_));
    // Typing is the only way in, so that the box holds digits only: no
    // context menu, drops, input method or selection paste.
    copiesBox_->setContextMenuPolicy(Qt::NoContextMenu);
    copiesBox_->setAcceptDrops(false);
    copiesBox_->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Keys, focus loss and mouse buttons in the box go to PrintDialog::eventFilter first.
    copiesBox_->installEventFilter(this);
    connect(copiesBox_, &QLineEdit::textChanged, this, [this] { CopiesTextChanged(); });

    copiesSpin_ = new QScrollBar(Qt::Vertical, this);
    copiesSpin_->setGeometry(208, 100, 19, 24);
    // Minus the copies: the top of the control is 1999, its up arrow adds one.
    copiesSpin_->setRange(-kMaximumCopies, -kMinimumCopies);
    copiesSpin_->setSingleStep(1);
    copiesSpin_->setPageStep(1);
    copiesSpin_->setValue(-kMinimumCopies);
    // StrongFocus lets the spin control take focus by Tab and by click, which it needs in order to
    // hold the focus when the dialog opens.
    copiesSpin_->setFocusPolicy(Qt::StrongFocus);
    copiesSpin_->setPalette(QApplication::palette(copiesSpin_));
    connect(copiesSpin_, &QScrollBar::valueChanged, this, [this] { SpinChanged(); });

    collateBox_ = new QCheckBox(QStringLiteral("Collate"), this);
    collateBox_->setGeometry(298, 98, 116, 22);
    collateBox_->setFont(textFont);
    collateBox_->setChecked(true);
    connect(collateBox_, &QCheckBox::toggled, this, [this] { ShowCollatePicture(); });

    const qreal ratio = devicePixelRatioF();
    // The two pictures sit at slightly different places and only one is visible at a time. The
    // collate box starts checked, so the uncollated picture starts hidden.
    collatedPicture_ = MakePicture(this, QPoint(298, 131), zelkor::CollatedPicture(ratio));
    uncollatedPicture_ = MakePicture(this, QPoint(291, 136), zelkor::UncollatedPicture(ratio));
    uncollatedPicture_->hide();

    // "&&" shows one ampersand.
    blackAndWhiteBox_ = new QCheckBox(QStringLiteral("Black && white"), this);
    blackAndWhiteBox_->setGeometry(54, 152, 167, 22);
    blackAndWhiteBox_->setFont(textFont);

    const QPixmap face = FaceOnBackground(ratio);
    const QFont captionFont = ArialFont(11.25, true);
    // Each button is parented to the dialog; the captions are set next and replaced again in
    // Spanish.
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
        auto* button = new PictureButton(this, face, captionFont, kCaptionColour);
        button->Caption()->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        buttons_[index] = button;
    }
    buttons_[0]->SetCaption(QStringLiteral("Print"));
    buttons_[1]->SetCaption(QStringLiteral("Cancel"));
    connect(buttons_[0], &PictureButton::Clicked, this, [this] { Print(); });
    connect(buttons_[1], &PictureButton::Clicked, this, [this] { Cancel(); });

    // The spin control comes first, so it has the focus when the dialog opens.
    setTabOrder(copiesSpin_, copiesBox_);
    setTabOrder(copiesBox_, printerBox_);
    setTabOrder(printerBox_, collateBox_);
    setTabOrder(collateBox_, blackAndWhiteBox_);
    copiesSpin_->setFocus(Qt::OtherFocusReason);
}

void PrintDialog::FillPrinterList(const PrinterList& printers) {
    {
        // Filling selects the first entry on its own; only the current
        // printer's entry may be chosen.
        const QSignalBlocker blocker(printerBox_);
        printerBox_->clear();
        printerBox_->addItems(printers.names);
        // Index -1 leaves the box showing no entry until a valid index is set.
        printerBox_->setCurrentIndex(-1);
    }
    // indexOf gives -1 when the default printer is absent or its name is empty; the box then stays
    // empty and choice_ keeps printers.current.
    const int current = static_cast<int>(printers.names.indexOf(printers.current));
    if (current >= 0) printerBox_->setCurrentIndex(current);
}

void PrintDialog::PrinterChosen() {
    // Clearing the list or setting index -1 lands here with no entry chosen, and the choice is
    // left as it was.
    if (printerBox_->currentIndex() < 0) return;
    // The choice takes effect at once and outlives a Cancel.
    choice_.printerName = printerBox_->currentText();
}

void PrintDialog::UseSpanishCaptions() {
    setWindowTitle(QStringLiteral("Imprimir"));
    buttons_[0]->SetCaption(QStringLiteral("Imprimir"));
    buttons_[1]->SetCaption(QStringLiteral("Cancelar"));
    printerLabel_->setText(QStringLiteral("Impresora:"));
    copiesLabel_->setText(QStringLiteral("Número de copias:"));
    collateBox_->setText(QStringLiteral("Intercalar"));
    blackAndWhiteBox_->setText(QStringLiteral("Blanco y negro"));
}

// ---- Copies ----------------------------------------------------------------

int PrintDialog::SpinCopies() const { return -copiesSpin_->value(); }

// A missing or out-of-range count leaves the spin untouched. The box can then show, for example,
// "0" while the spin keeps the last valid count until NormaliseCopies rewrites the box.
void PrintDialog::SetSpinCopies(std::optional<int> copies) {
    if (!copies || *copies < kMinimumCopies || *copies > kMaximumCopies) return;
    copiesSpin_->setValue(-*copies);
}

std::optional<int> PrintDialog::CopiesInBox() const {
    return WholeNumberOf(copiesBox_->text().toStdString());
}

// Deleting the last digit leaves "", which becomes "1". That setText fires textChanged again and
// re-enters this method once before the outer SetSpinCopies call runs.
void PrintDialog::CopiesTextChanged() {
    if (IsBlankText(copiesBox_->text())) copiesBox_->setText(QStringLiteral("1"));
    SetSpinCopies(CopiesInBox());
}

// The number is written without the opening blank, so once the spin moves, " 1" becomes "1".
void PrintDialog::SpinChanged() {
    const QString text = QString::number(SpinCopies());
    // Rewriting the same text would only throw the caret to the end.
    if (copiesBox_->text() != text) copiesBox_->setText(text);
}

// The box first pushes a valid count into the spin, then is rewritten from the spin. Example: box
// "0" with the spin at -3 gives "3"; box "0012" gives "12" if it reads as 12.
void PrintDialog::NormaliseCopies() {
    SetSpinCopies(CopiesInBox());
    SpinChanged();
}

// The sum is taken in qint64 so that stepping up from the largest int cannot overflow. Example:
// box "1" with Down becomes "0", which the spin rejects, and NormaliseCopies then restores "1".
void PrintDialog::StepCopies(int step) {
    const std::optional<int> copies = CopiesInBox();
    if (copies) copiesBox_->setText(QString::number(static_cast<qint64>(*copies) + step));
    NormaliseCopies();
}

// Returning true swallows the key and returning false lets the line edit handle it. The keys
// listed above pass through to the line edit. Any other key, such as Enter, Home or a letter, is
// swallowed unless it is a single digit typed without Ctrl, Alt or Meta; Shift is allowed.
bool PrintDialog::CopiesKeyPress(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            Cancel();
            return true;
        case Qt::Key_Up:
            StepCopies(+1);
            return true;
        case Qt::Key_Down:
            StepCopies(-1);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        default:
            break;
    }
    // Only the digits reach the box, and no more than it holds.
    const QString text = event->text();
    const bool commandKey =
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    if (commandKey || text.size() != 1 || text.at(0) < QLatin1Char('0') ||
        text.at(0) > QLatin1Char('9'))
        return true;
    // This counts the characters left after typing replaces the selection. Example: "1234" with
    // "34" selected leaves 2, so the digit is let in; with nothing selected 4 are left, so the
    // digit is swallowed.
    const qsizetype kept = copiesBox_->text().size() - copiesBox_->selectedText().size();
    return kept >= kCopiesBoxCharacters;
}

bool PrintDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != copiesBox_) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress:
            return CopiesKeyPress(static_cast<QKeyEvent*>(event));
        case QEvent::FocusOut: {
            // Leaving the box; the window losing its activation (a message
            // box, another program) is no leaving.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Focus moved by Tab, a click or the Print button counts as leaving the box, so a
            // count that cannot be read is restored from the spin first.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                reason != Qt::MenuBarFocusReason)
                NormaliseCopies();
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // The middle button would paste the desktop's selection.
            return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
        default:
            return QDialog::eventFilter(watched, event);
    }
}

// ---- Collate, Print, Cancel ---------------------------------------------------

void PrintDialog::ShowCollatePicture() {
    const bool collate = collateBox_->isChecked();
    collatedPicture_->setVisible(collate);
    uncollatedPicture_->setVisible(!collate);
}

void PrintDialog::Print() {
    // These are recorded even when the count turns out invalid; accepted then stays false.
    choice_.collate = collateBox_->isChecked();
    choice_.blackAndWhite = blackAndWhiteBox_->isChecked();
    // A box that cannot be read becomes 0, which fails the range test below.
    choice_.copies = CopiesInBox().value_or(0);
    if (choice_.copies >= kMinimumCopies && choice_.copies <= kMaximumCopies) {
        choice_.accepted = true;
        done(QDialog::Accepted);
        return;
    }
    // The dialog stays open after the message so that the count can be corrected.
    interaction_.ShowMessage(this, QString::fromStdString(InvalidCopiesMessage(language_)),
                             QStringLiteral("Error"), MessageIcon::Exclamation, MessageButtons::Ok);
}

void PrintDialog::Cancel() {
    choice_.accepted = false;
    done(QDialog::Rejected);
}

// In the copies box, the event filter has already turned Escape into Cancel before this method
// sees it.
void PrintDialog::keyPressEvent(QKeyEvent* event) {
    // The window sees every key first: Escape anywhere cancels.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        Cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The dialog is centred only on its first showing; later showings keep its position.
void PrintDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (centred_) return;
    centred_ = true;
    CentreOnScreen(*this);
}

}  // namespace zelkor
