#include "gui/tableeditor/FormXYinput.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "gui/platform/Interaction.h"
#include "gui/widgets/Artwork.h"
#include "gui/widgets/DesignFonts.h"
#include "core/NumberText.h"
#include "gui/widgets/PictureButton.h"
#include "gui/widgets/ShapeControl.h"
#include "core/ClipboardText.h"
#include "core/TableAcceptance.h"
#include "core/VleFile.h"
#include "gui/tableeditor/Wheel.h"

namespace zelkor {

namespace {

// Client area and colours of the window's design.
constexpr int kClientWidth = 455;   // pixels
constexpr int kClientHeight = 543;  // pixels
const QColor kBackground(207, 232, 255);
const QColor kExplanationColour(64, 64, 64);
const QColor kGridFrameFill(127, 157, 185);
const QColor kGridFrameBorder(128, 128, 128);
const QColor kHeadBackground(224, 224, 224);
const QColor kCaptionColour(64, 64, 128);

// Grid geometry, pixels: grid row i lies 26 pixels below row i - 1.
constexpr int kRowPitch = 26;
constexpr int kNumberLeft = 10, kNumberTop = 74, kNumberWidth = 68, kNumberHeight = 25;
constexpr int kXCellLeft = 78, kYCellLeft = 251, kCellTop = 73;
constexpr int kCellWidth = 174, kCellHeight = 27;

// The scroll bar's value is the first table row shown: 0 to 88 reaches row
// 99; a page of 11 rows keeps one row of the previous page in view.
constexpr int kScrollMaximum = kVleTableRows - FormXYinput::kGridRows;
constexpr int kScrollPage = 11;

// Resting places of the picture buttons 0 to 7 (pixels).
constexpr std::array<int, FormXYinput::kButtons> kButtonLeft = {160, 305, 305, 15,
                                                                160, 15,  160, 305};
constexpr std::array<int, FormXYinput::kButtons> kButtonTop = {491, 491, 450, 450,
                                                               450, 409, 409, 409};

struct Captions {
    const char* spanish;
    const char* english;
};
constexpr std::array<Captions, FormXYinput::kButtons> kButtonCaptions = {{
    {"Aceptar", "Ok"},
    {"Cancelar", "Cancel"},
    {"Borrar tabla", "Clear table"},
    {"Abrir...", "Open..."},
    {"Guardar como...", "Save as..."},
    {"Cortar tabla", "Cut table"},
    {"Copiar tabla", "Copy table"},
    {"Pegar tabla", "Paste table"},
}};

std::filesystem::path ToPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// A cell's text is no value when it is empty or holds only blanks.
bool IsBlankText(const QString& text) {
    for (const QChar character : text) {
        if (character != QLatin1Char(' ')) return false;
    }
    return true;
}

// Text from other programs reaches us with bare line feeds (the desktop's
// clipboard drops the CR of CR LF), while the row reader splits lines at CR
// LF only: without this a pasted table would collapse into its first row.
QString WithCrLfLineEnds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

// Shows the busy pointer until restored, at the latest when it goes out of scope.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { Restore(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    void Restore() {
        if (active_) QApplication::restoreOverrideCursor();
        active_ = false;
    }

private:
    bool active_ = true;
};

QLabel* MakeLabel(QWidget* parent, const QRect& geometry, const QFont& font,
                  std::optional<QColor> background, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(alignment);
    if (background) {
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, *background);
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }
    return label;
}

}  // namespace

FormXYinput::FormXYinput(const TableEditorSettings& settings, const VleTable& table,
                         bool tableMode, const QString& nombreA, const QString& nombreB,
                         QWidget* parent)
    : QDialog(parent), settings_(settings), modoTabla_(tableMode) {
    CreateControls();
    // The working copy takes all 100 rows, also those outside the accepted
    // table, so that rows the user left past the end come back too.
    datos_ = table;
    nombreA_ = nombreA;
    nombreB_ = nombreB;
    Form_Load();
}

FormXYinput::~FormXYinput() {
    if (WheelForm() == this) WheelUnhook();
}

void FormXYinput::CreateControls() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    setAutoFillBackground(true);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, kBackground);
    setPalette(windowPalette);

    const QFont explanationFont = ArialFont(9);
    for (int index : {3, 4}) {
        QLabel* label = MakeLabel(this, QRect(7, index == 3 ? 5 : 23, 439, 19), explanationFont,
                                  std::nullopt, Qt::AlignLeft | Qt::AlignTop);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, kExplanationColour);
        label->setPalette(palette);
        label1_[index] = label;
    }

    shape1_ = new ShapeControl(this, kGridFrameBorder, 1, kGridFrameFill);
    shape1_->setGeometry(6, 44, 443, 345);

    const QFont headFont = ArialFont(11.25, true);
    label1_[0] = MakeLabel(this, QRect(10, 47, 68, 26), headFont, kHeadBackground, Qt::AlignCenter);
    label1_[1] =
        MakeLabel(this, QRect(79, 47, 172, 26), headFont, kHeadBackground, Qt::AlignCenter);
    label1_[2] =
        MakeLabel(this, QRect(252, 47, 172, 26), headFont, kHeadBackground, Qt::AlignCenter);
    label1_[0]->setText(QStringLiteral("#"));
    label1_[1]->setText(QStringLiteral("x"));
    label1_[2]->setText(QStringLiteral("y"));

    vScroll1_ = new QScrollBar(Qt::Vertical, this);
    vScroll1_->setGeometry(427, 71, 20, 315);
    vScroll1_->setRange(0, kScrollMaximum);
    vScroll1_->setSingleStep(1);
    vScroll1_->setPageStep(kScrollPage);
    vScroll1_->setFocusPolicy(Qt::StrongFocus);
    // The window's light blue is not meant for the scroll bar's groove.
    vScroll1_->setPalette(QApplication::palette(vScroll1_));
    // Every change of the value refills the grid, also while the thumb is
    // dragged (VScroll1_Scroll).
    connect(vScroll1_, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

    const QFont numberFont = ArialFont(12);
    const QFont cellFont = ArialFont(11.25);
    for (int row = 0; row < kGridRows; ++row) {
        lblNum_[row] = MakeLabel(
            this, QRect(kNumberLeft, kNumberTop + kRowPitch * row, kNumberWidth, kNumberHeight),
            numberFont, kHeadBackground, Qt::AlignCenter);
        for (const bool xCell : {true, false}) {
            auto* cell = new QLineEdit(this);
            cell->setGeometry(xCell ? kXCellLeft : kYCellLeft, kCellTop + kRowPitch * row,
                              kCellWidth, kCellHeight);
            cell->setFont(cellFont);
            cell->setPalette(QApplication::palette(cell));
            cell->installEventFilter(this);
            connect(cell, &QLineEdit::textChanged, this,
                    [this, row, xCell](const QString& text) { StoreCell(row, xCell, text); });
            (xCell ? txtX_ : txtY_)[row] = cell;
        }
    }
    // The scroll bar lies over the right edge of the y cells' frame, as designed.
    vScroll1_->raise();

    // Tab order: the scroll bar, then x and y of each grid row in turn.
    QWidget* previous = vScroll1_;
    for (int row = 0; row < kGridRows; ++row) {
        setTabOrder(previous, txtX_[row]);
        setTabOrder(txtX_[row], txtY_[row]);
        previous = txtY_[row];
    }

    const QPixmap face = ButtonFacePixmap(devicePixelRatioF());
    const QFont captionFont = ArialFont(11.25, true);
    for (int index = 0; index < kButtons; ++index) {
        auto* button = new PictureButton(this, face, captionFont, kCaptionColour);
        button->Caption()->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        connect(button, &PictureButton::Clicked, this, [this, index] { LabelB_Click(index); });
        buttons_[index] = button;
    }

    vScroll1_->setFocus(Qt::OtherFocusReason);
}

void FormXYinput::Form_Load() {
    AjustaIDIOMA_GUI();
    for (int index = 0; index < kButtons; ++index) {
        posBotonX_[index] = kButtonLeft[index];
        posBotonY_[index] = kButtonTop[index];
        buttons_[index]->Place(posBotonX_[index], posBotonY_[index]);
    }
    RefreshFromTop();
}

void FormXYinput::Form_Activate() { WheelHook(this); }

void FormXYinput::Form_Unload() { WheelUnhook(); }

void FormXYinput::done(int result) {
    Form_Unload();
    QDialog::done(result);
}

bool FormXYinput::event(QEvent* event) {
    // Every activation asks for the hook; only the first after loading installs it.
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QDialog::event(event);
}

void FormXYinput::keyPressEvent(QKeyEvent* event) {
    // The window closes by its OK and Cancel buttons and its close box only:
    // Escape must not throw away a table being typed.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FormXYinput::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (centred_) return;
    centred_ = true;
    // Centred on the screen, also when the main window is given as parent.
    QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : this;
    QScreen* screen = owner->screen();
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    const QSize outer = frameGeometry().size();
    move(available.center() - QPoint(outer.width() / 2, outer.height() / 2) +
         (geometry().topLeft() - frameGeometry().topLeft()));
}

void FormXYinput::AjustaIDIOMA_GUI() {
    const bool spanish = settings_.language == Language::Spanish;
    setWindowTitle(spanish ? QStringLiteral("Tabla de equilibrio Líquido-Vapor")
                           : QStringLiteral("VLE: Vapor-Liquid Equilibrium table"));
    label1_[3]->setText(
        spanish ? QStringLiteral("X: Fracción molar del componente más volátil en fase líquida.")
                : QStringLiteral("X: Mole fraction of most volatile component in liquid phase."));
    label1_[4]->setText(
        spanish ? QStringLiteral(
                      "Y: Fracción molar del componente más volátil en equilibrio en fase vapor.")
                : QStringLiteral("Y: Mole fraction of most volatile component in vapor phase."));
    for (int index = 0; index < kButtons; ++index) {
        buttons_[index]->SetCaption(QString::fromUtf8(spanish ? kButtonCaptions[index].spanish
                                                              : kButtonCaptions[index].english));
    }
}

void FormXYinput::LabelB_Click(int index) {
    switch (index) {
        case 0:
            Aceptar();
            break;
        case 1:
            Cancelar();
            break;
        case 2:
            Borrar();
            break;
        case 3:
            Abrir();
            break;
        case 4:
            Guardar();
            break;
        case 5:
            Cortar();
            break;
        case 6:
            Copiar();
            break;
        case 7:
            Pegar();
            break;
        default:
            break;
    }
}

// ---- Grid ------------------------------------------------------------------

void FormXYinput::VScroll1_Change() {
    const std::string symbol = settings_.decimalSymbol.toStdString();
    refilling_ = true;
    const int first = vScroll1_->value();
    for (int gridRow = 0; gridRow < kGridRows; ++gridRow) {
        const int row = first + gridRow;
        lblNum_[gridRow]->setText(QString::number(row + 1));
        if (datos_.x[row] == kEmptyTableValue) {
            txtX_[gridRow]->setText(QString());
            txtY_[gridRow]->setText(QString());
        } else {
            // An empty y of a row with an x shows as "-1".
            txtX_[gridRow]->setText(
                QString::fromStdString(DisplayNumber(datos_.x[row], 6, symbol)));
            txtY_[gridRow]->setText(
                QString::fromStdString(DisplayNumber(datos_.y[row], 6, symbol)));
        }
    }
    refilling_ = false;
}

void FormXYinput::RefreshFromTop() {
    vScroll1_->setValue(0);
    VScroll1_Change();
}

void FormXYinput::StoreCell(int gridRow, bool xCell, const QString& text) {
    if (refilling_) return;
    const int row = vScroll1_->value() + gridRow;
    // -1 typed by the user is the empty marker itself; text without a number reads 0.
    const double value =
        IsBlankText(text) ? kEmptyTableValue : ReadTypedNumber(text.toStdString()).value;
    (xCell ? datos_.x : datos_.y)[row] = value;
}

bool FormXYinput::ScrollDown() {
    if (vScroll1_->value() >= vScroll1_->maximum()) return false;
    vScroll1_->setValue(vScroll1_->value() + 1);
    return true;
}

bool FormXYinput::ScrollUp() {
    if (vScroll1_->value() <= vScroll1_->minimum()) return false;
    vScroll1_->setValue(vScroll1_->value() - 1);
    return true;
}

void FormXYinput::FocusCell(int gridRow, bool xCell) {
    QLineEdit* cell = xCell ? txtX_[gridRow] : txtY_[gridRow];
    cell->setFocus(Qt::OtherFocusReason);
    // Also when the window is not active and no focus event follows.
    cell->selectAll();
}

void FormXYinput::CellKeyDown(int i, bool xCell, QKeyEvent* event) {
    QLineEdit* cell = xCell ? txtX_[i] : txtY_[i];
    const int length = static_cast<int>(cell->text().size());
    const int selectionStart =
        cell->hasSelectedText() ? cell->selectionStart() : cell->cursorPosition();
    const int selectionLength = static_cast<int>(cell->selectedText().size());
    const bool caretAtStart = selectionStart == 0;
    const bool caretAtEnd = selectionStart == length || selectionLength == length;
    const int last = kGridRows - 1;

    switch (event->key()) {
        case Qt::Key_Down:
            if (i < last)
                FocusCell(i + 1, xCell);
            else
                ScrollDown();
            break;
        case Qt::Key_Up:
            if (i > 0)
                FocusCell(i - 1, xCell);
            else
                ScrollUp();
            break;
        case Qt::Key_Left:
            if (!caretAtStart) break;
            if (!xCell)
                FocusCell(i, true);
            else if (i > 0)
                FocusCell(i - 1, false);
            else if (ScrollUp())
                FocusCell(0, false);
            break;
        case Qt::Key_Right:
            if (!caretAtEnd) break;
            if (xCell)
                FocusCell(i, false);
            else if (i < last)
                FocusCell(i + 1, true);
            else if (ScrollDown())
                FocusCell(last, true);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (xCell)
                FocusCell(i, false);
            else if (i < last)
                FocusCell(i + 1, true);
            else if (ScrollDown())
                FocusCell(last, true);
            break;
        default:
            break;
    }
    // The key still reaches the cell it was typed in.
}

bool FormXYinput::CellKeyPress(QLineEdit* cell, QKeyEvent* event) {
    const QString typed = event->text();
    if (typed != QLatin1String(",") && typed != QLatin1String(".")) return false;
    if (settings_.decimalSymbol.isEmpty()) return false;
    cell->insert(settings_.decimalSymbol);
    return true;
}

bool FormXYinput::eventFilter(QObject* watched, QEvent* event) {
    for (int row = 0; row < kGridRows; ++row) {
        for (const bool xCell : {true, false}) {
            QLineEdit* cell = xCell ? txtX_[row] : txtY_[row];
            if (watched != cell) continue;
            bool& selectOnRelease = selectAllOnRelease_[row * 2 + (xCell ? 0 : 1)];
            switch (event->type()) {
                case QEvent::FocusIn: {
                    // Coming back from a message box or a menu is not the user
                    // entering the cell: the selection stays as it was.
                    const auto reason = static_cast<QFocusEvent*>(event)->reason();
                    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                        break;
                    cell->selectAll();
                    // The click that gave the focus places the caret on press;
                    // the release selects everything again.
                    selectOnRelease = reason == Qt::MouseFocusReason;
                    break;
                }
                case QEvent::MouseButtonRelease:
                    if (selectOnRelease && !cell->hasSelectedText()) cell->selectAll();
                    selectOnRelease = false;
                    break;
                case QEvent::KeyPress: {
                    auto* key = static_cast<QKeyEvent*>(event);
                    CellKeyDown(row, xCell, key);
                    return CellKeyPress(cell, key);
                }
                default:
                    break;
            }
            return QDialog::eventFilter(watched, event);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FormXYinput::MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) {
    Q_UNUSED(MouseKeys);
    Q_UNUSED(Xpos);
    Q_UNUSED(Ypos);
    if (vScroll1_->isHidden()) return;
    const int value = vScroll1_->value();
    const int step = vScroll1_->singleStep();
    // One step per event, whatever the size of the turn.
    const int moved = Rotation > 0 ? std::max(vScroll1_->minimum(), value - step)
                                   : std::min(vScroll1_->maximum(), value + step);
    vScroll1_->setValue(moved);
}

// ---- Buttons -----------------------------------------------------------------

void FormXYinput::Aceptar() {
    modoTabla_ = false;
    const TableAcceptance acceptance = AcceptTable(datos_, settings_.language);
    switch (acceptance.outcome) {
        case AcceptanceOutcome::kEmpty:
            // No table: nothing is written back and table mode stays off.
            done(QDialog::Rejected);
            return;
        case AcceptanceOutcome::kRefused:
            // The rows after the last are already emptied; the grid shows
            // them so, where it stands, so that what the user sees is what
            // the next OK checks.
            datos_.x = acceptance.table.x;
            datos_.y = acceptance.table.y;
            VScroll1_Change();
            ShowError(QString::fromStdString(acceptance.message));
            return;
        case AcceptanceOutcome::kAccepted:
            datos_.x = acceptance.table.x;
            datos_.y = acceptance.table.y;
            acceptedTable_ = acceptance.table;
            tableAccepted_ = true;
            modoTabla_ = true;
            done(QDialog::Accepted);
            return;
    }
}

void FormXYinput::Cancelar() { done(QDialog::Rejected); }

void FormXYinput::Borrar() {
    datos_.x.fill(kEmptyTableValue);
    datos_.y.fill(kEmptyTableValue);
    RefreshFromTop();
}

// ---- Files -------------------------------------------------------------------

QString FormXYinput::StartPathForDialog() const {
    QString folder =
        settings_.tableFolder.isEmpty() ? settings_.programFolder : settings_.tableFolder;
    // While the editor is open the dialogs propose the file chosen last.
    if (!lastChosenFile_.isEmpty())
        folder += QLatin1Char('/') + QFileInfo(lastChosenFile_).fileName();
    return folder;
}

void FormXYinput::TakeFolderOf(const QString& chosenPath) {
    lastChosenFile_ = chosenPath;
    settings_.tableFolder = QFileInfo(chosenPath).absolutePath();
}

void FormXYinput::ShowError(const QString& text) {
    CurrentInteraction().ShowMessage(this, text, QStringLiteral("Error"), MessageIcon::Exclamation,
                                     MessageButtons::Ok);
}

void FormXYinput::Guardar() {
    const bool spanish = settings_.language == Language::Spanish;
    const QString filter =
        spanish ? QStringLiteral("Archivo de tabla de datos (*.vle);;Todos los archivos (*.*)")
                : QStringLiteral("Data table file (*.vle);;All files (*.*)");
    const QString title = spanish ? QStringLiteral("Guardar como") : QStringLiteral("Save as");
    const QString chosen =
        CurrentInteraction().AskSaveFileName(this, title, StartPathForDialog(), filter);
    if (chosen.isEmpty()) return;

    BusyPointer busy;
    // The folder is taken before the file is touched, so also when the save fails.
    TakeFolderOf(chosen);
    const std::optional<FileError> error =
        SaveVleFile(ToPath(chosen), datos_, nombreA_.toStdString(), nombreB_.toStdString());
    busy.Restore();
    if (error)
        ShowError(
            QString::fromStdString(TableFileErrorMessage(*error, settings_.language)));
}

void FormXYinput::Abrir() {
    const bool spanish = settings_.language == Language::Spanish;
    const QString filter =
        spanish ? QStringLiteral(
                      "Archivo de tabla de datos (*.vle);;Archivo de McCabe-Thiele "
                      "(*.mct);;Todos los archivos (*.*)")
                : QStringLiteral(
                      "Data table file (*.vle);;McCabe-Thiele file (*.mct);;All files (*.*)");
    const QString title = spanish ? QStringLiteral("Abrir") : QStringLiteral("Open");
    const QString chosen =
        CurrentInteraction().AskOpenFileName(this, title, StartPathForDialog(), filter);
    if (chosen.isEmpty()) return;

    BusyPointer busy;
    TakeFolderOf(chosen);
    const VleFileOpening opening = OpenVleFile(ToPath(chosen));
    // The names stay taken even when the file then turns out to hold no table.
    if (opening.reading.NombreA) nombreA_ = QString::fromStdString(*opening.reading.NombreA);
    if (opening.reading.NombreB) nombreB_ = QString::fromStdString(*opening.reading.NombreB);
    if (!opening.reading.rows) {
        busy.Restore();
        if (opening.error) {
            ShowError(QString::fromStdString(
                TableFileErrorMessage(*opening.error, settings_.language)));
        }
        return;
    }
    datos_.x = opening.reading.rows->x;
    datos_.y = opening.reading.rows->y;
    RefreshFromTop();
}

// ---- Clipboard ---------------------------------------------------------------

void FormXYinput::Copiar() {
    const std::string text = TableClipboardText(datos_);
    // Nothing to copy: the clipboard keeps what it held.
    if (text.empty()) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return;
    clipboard->clear();
    clipboard->setText(QString::fromStdString(text));
}

void FormXYinput::Cortar() {
    Copiar();
    Borrar();
}

void FormXYinput::Pegar() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return;
    const QMimeData* mime = clipboard->mimeData();
    if (mime == nullptr || !mime->hasText()) return;
    const QString text = WithCrLfLineEnds(mime->text());
    const VleTable pasted = PasteTable(datos_, text.toStdString());
    datos_.x = pasted.x;
    datos_.y = pasted.y;
    RefreshFromTop();
}

}  // namespace zelkor
