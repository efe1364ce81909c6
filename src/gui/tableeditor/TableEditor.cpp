#include "gui/tableeditor/TableEditor.h"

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
#include <QScrollBar>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "core/ClipboardText.h"
#include "core/NumberText.h"
#include "core/TableAcceptance.h"
#include "core/VleFile.h"
#include "core/Windows1252.h"
#include "fileio/AtomicFile.h"
#include "gui/platform/BusyPointer.h"
#include "gui/platform/FilePath.h"
#include "gui/platform/Interaction.h"
#include "gui/widgets/Artwork.h"
#include "gui/widgets/CentreOnScreen.h"
#include "gui/widgets/DesignColours.h"
#include "gui/widgets/DesignFonts.h"
#include "gui/widgets/PictureButton.h"
#include "gui/widgets/ShapeControl.h"

namespace zelkor {

namespace {

// Client area and colours of the window's design.
constexpr int kClientWidth = 455;   // pixels
constexpr int kClientHeight = 543;  // pixels
const QColor kExplanationColour(64, 64, 64);
const QColor kGridFrameFill(127, 157, 185);
const QColor kGridFrameBorder(128, 128, 128);
const QColor kHeadBackground(224, 224, 224);

// Grid geometry, pixels: grid row i lies 26 pixels below row i - 1.
constexpr int kRowPitch = 26;
constexpr int kNumberLeft = 10, kNumberTop = 74, kNumberWidth = 68, kNumberHeight = 25;
constexpr int kXCellLeft = 78, kYCellLeft = 251, kCellTop = 73;
constexpr int kCellWidth = 174, kCellHeight = 27;

// The scroll bar's value is the first table row shown: 0 to 88 reaches row
// 99; a page of 11 rows keeps one row of the previous page in view.
constexpr int kScrollMaximum = kVleTableRows - TableEditor::kGridRows;
constexpr int kScrollPage = 11;

// Resting places of the picture buttons 0 to 7 (pixels).
constexpr std::array<int, TableEditor::kButtons> kButtonLeft = {160, 305, 305, 15,
                                                                160, 15,  160, 305};
constexpr std::array<int, TableEditor::kButtons> kButtonTop = {491, 491, 450, 450,
                                                               450, 409, 409, 409};

struct Captions {
    const char* spanish;
    const char* english;
};
constexpr std::array<Captions, TableEditor::kButtons> kButtonCaptions = {{
    {"Aceptar", "Ok"},
    {"Cancelar", "Cancel"},
    {"Borrar tabla", "Clear table"},
    {"Abrir...", "Open..."},
    {"Guardar como...", "Save as..."},
    {"Cortar tabla", "Cut table"},
    {"Copiar tabla", "Copy table"},
    {"Pegar tabla", "Paste table"},
}};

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

TableEditor::TableEditor(Interaction& interaction, const TableEditorSettings& settings,
                         const VleTable& table, bool tableMode, const QString& moreVolatileName,
                         const QString& lessVolatileName, QWidget* parent)
    : QDialog(parent),
      interaction_(interaction),
      settings_(settings),
      wheel_(*this, [this](int rotation) { ScrollForWheel(rotation); }),
      tableMode_(tableMode) {
    CreateControls();
    // The working copy takes all 100 rows, also those outside the accepted
    // table, so that rows the user left past the end come back too.
    working_ = table;
    moreVolatileName_ = moreVolatileName;
    lessVolatileName_ = lessVolatileName;
    Load();
}

TableEditor::~TableEditor() = default;

void TableEditor::CreateControls() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    setAutoFillBackground(true);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, kPanelColour);
    setPalette(windowPalette);

    const QFont explanationFont = ArialFont(9);
    for (EditorLabel explanation : {EditorLabel::XExplanation, EditorLabel::YExplanation}) {
        const int top = explanation == EditorLabel::XExplanation ? 5 : 23;
        QLabel* label = MakeLabel(this, QRect(7, top, 439, 19), explanationFont, std::nullopt,
                                  Qt::AlignLeft | Qt::AlignTop);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, kExplanationColour);
        label->setPalette(palette);
        labels_[static_cast<int>(explanation)] = label;
    }

    auto* gridFrame = new ShapeControl(this, kGridFrameBorder, 1, kGridFrameFill);
    gridFrame->setGeometry(6, 44, 443, 345);

    const QFont headFont = ArialFont(11.25, true);
    labels_[static_cast<int>(EditorLabel::NumberHead)] =
        MakeLabel(this, QRect(10, 47, 68, 26), headFont, kHeadBackground, Qt::AlignCenter);
    labels_[static_cast<int>(EditorLabel::XHead)] =
        MakeLabel(this, QRect(79, 47, 172, 26), headFont, kHeadBackground, Qt::AlignCenter);
    labels_[static_cast<int>(EditorLabel::YHead)] =
        MakeLabel(this, QRect(252, 47, 172, 26), headFont, kHeadBackground, Qt::AlignCenter);
    labels_[static_cast<int>(EditorLabel::NumberHead)]->setText(QStringLiteral("#"));
    labels_[static_cast<int>(EditorLabel::XHead)]->setText(QStringLiteral("x"));
    labels_[static_cast<int>(EditorLabel::YHead)]->setText(QStringLiteral("y"));

    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setGeometry(427, 71, 20, 315);
    scrollBar_->setRange(0, kScrollMaximum);
    scrollBar_->setSingleStep(1);
    scrollBar_->setPageStep(kScrollPage);
    scrollBar_->setFocusPolicy(Qt::StrongFocus);
    // The window's light blue is not meant for the scroll bar's groove.
    scrollBar_->setPalette(QApplication::palette(scrollBar_));
    // Every change of the value refills the grid, also while the thumb is
    // dragged (VScroll1_Scroll).
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this] { RefillGrid(); });

    const QFont numberFont = ArialFont(12);
    const QFont cellFont = ArialFont(11.25);
    for (int row = 0; row < kGridRows; ++row) {
        rowNumbers_[row] = MakeLabel(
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
            (xCell ? xCells_ : yCells_)[row] = cell;
        }
    }
    // The scroll bar lies over the right edge of the y cells' frame, as designed.
    scrollBar_->raise();

    // Tab order: the scroll bar, then x and y of each grid row in turn.
    QWidget* previous = scrollBar_;
    for (int row = 0; row < kGridRows; ++row) {
        setTabOrder(previous, xCells_[row]);
        setTabOrder(xCells_[row], yCells_[row]);
        previous = yCells_[row];
    }

    const QPixmap face = ButtonFacePixmap(devicePixelRatioF());
    const QFont captionFont = ArialFont(11.25, true);
    for (int index = 0; index < kButtons; ++index) {
        auto* button = new PictureButton(this, face, captionFont, kButtonCaptionColour);
        button->Caption()->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        connect(button, &PictureButton::Clicked, this,
                [this, index] { ButtonClicked(static_cast<EditorButton>(index)); });
        buttons_[index] = button;
    }

    scrollBar_->setFocus(Qt::OtherFocusReason);
}

void TableEditor::Load() {
    ApplyLanguage();
    for (int index = 0; index < kButtons; ++index) {
        buttonLeft_[index] = kButtonLeft[index];
        buttonTop_[index] = kButtonTop[index];
        buttons_[index]->Place(buttonLeft_[index], buttonTop_[index]);
    }
    RefreshFromTop();
}

void TableEditor::Activate() { wheel_.Install(); }

void TableEditor::Unload() { wheel_.Remove(); }

void TableEditor::done(int result) {
    Unload();
    QDialog::done(result);
}

bool TableEditor::event(QEvent* event) {
    // Every activation asks for the hook; only the first after loading installs it.
    if (event->type() == QEvent::WindowActivate) Activate();
    return QDialog::event(event);
}

void TableEditor::keyPressEvent(QKeyEvent* event) {
    // The window closes by its OK and Cancel buttons and its close box only:
    // Escape must not throw away a table being typed.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TableEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (centred_) return;
    centred_ = true;
    CentreOnScreen(*this);
}

void TableEditor::ApplyLanguage() {
    const bool spanish = settings_.language == Language::Spanish;
    setWindowTitle(spanish ? QStringLiteral("Tabla de equilibrio Líquido-Vapor")
                           : QStringLiteral("VLE: Vapor-Liquid Equilibrium table"));
    labels_[static_cast<int>(EditorLabel::XExplanation)]->setText(
        spanish ? QStringLiteral("X: Fracción molar del componente más volátil en fase líquida.")
                : QStringLiteral("X: Mole fraction of most volatile component in liquid phase."));
    labels_[static_cast<int>(EditorLabel::YExplanation)]->setText(
        spanish ? QStringLiteral(
                      "Y: Fracción molar del componente más volátil en equilibrio en fase vapor.")
                : QStringLiteral("Y: Mole fraction of most volatile component in vapor phase."));
    for (int index = 0; index < kButtons; ++index) {
        buttons_[index]->SetCaption(QString::fromUtf8(spanish ? kButtonCaptions[index].spanish
                                                              : kButtonCaptions[index].english));
    }
}

void TableEditor::ButtonClicked(EditorButton button) {
    switch (button) {
        case EditorButton::Ok:
            Accept();
            break;
        case EditorButton::Cancel:
            Cancel();
            break;
        case EditorButton::ClearTable:
            ClearTable();
            break;
        case EditorButton::Open:
            OpenTableFile();
            break;
        case EditorButton::SaveAs:
            SaveTableFile();
            break;
        case EditorButton::CutTable:
            CutTable();
            break;
        case EditorButton::CopyTable:
            CopyTable();
            break;
        case EditorButton::PasteTable:
            PasteTable();
            break;
    }
}

// ---- Grid ------------------------------------------------------------------

void TableEditor::RefillGrid() {
    const std::string symbol = settings_.decimalSymbol.toStdString();
    refilling_ = true;
    const int first = scrollBar_->value();
    for (int gridRow = 0; gridRow < kGridRows; ++gridRow) {
        const int row = first + gridRow;
        rowNumbers_[gridRow]->setText(QString::number(row + 1));
        if (working_.x[row] == kEmptyTableValue) {
            xCells_[gridRow]->setText(QString());
            yCells_[gridRow]->setText(QString());
        } else {
            // An empty y of a row with an x shows as "-1".
            xCells_[gridRow]->setText(
                QString::fromStdString(DisplayNumber(working_.x[row], 6, symbol)));
            yCells_[gridRow]->setText(
                QString::fromStdString(DisplayNumber(working_.y[row], 6, symbol)));
        }
    }
    refilling_ = false;
}

void TableEditor::RefreshFromTop() {
    scrollBar_->setValue(0);
    RefillGrid();
}

void TableEditor::StoreCell(int gridRow, bool xCell, const QString& text) {
    if (refilling_) return;
    const int row = scrollBar_->value() + gridRow;
    // -1 typed by the user is the empty marker itself; text without a number reads 0.
    const double value =
        IsBlankText(text) ? kEmptyTableValue : ReadTypedNumber(text.toStdString()).value;
    (xCell ? working_.x : working_.y)[row] = value;
}

bool TableEditor::ScrollDown() {
    if (scrollBar_->value() >= scrollBar_->maximum()) return false;
    scrollBar_->setValue(scrollBar_->value() + 1);
    return true;
}

bool TableEditor::ScrollUp() {
    if (scrollBar_->value() <= scrollBar_->minimum()) return false;
    scrollBar_->setValue(scrollBar_->value() - 1);
    return true;
}

void TableEditor::FocusCell(int gridRow, bool xCell) {
    QLineEdit* cell = xCell ? xCells_[gridRow] : yCells_[gridRow];
    cell->setFocus(Qt::OtherFocusReason);
    // Also when the window is not active and no focus event follows.
    cell->selectAll();
}

void TableEditor::CellKeyDown(int i, bool xCell, QKeyEvent* event) {
    QLineEdit* cell = xCell ? xCells_[i] : yCells_[i];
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

bool TableEditor::CellKeyPress(QLineEdit* cell, QKeyEvent* event) {
    const QString typed = event->text();
    if (typed != QLatin1String(",") && typed != QLatin1String(".")) return false;
    if (settings_.decimalSymbol.isEmpty()) return false;
    cell->insert(settings_.decimalSymbol);
    return true;
}

bool TableEditor::eventFilter(QObject* watched, QEvent* event) {
    for (int row = 0; row < kGridRows; ++row) {
        for (const bool xCell : {true, false}) {
            QLineEdit* cell = xCell ? xCells_[row] : yCells_[row];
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

void TableEditor::ScrollForWheel(int rotation) {
    if (scrollBar_->isHidden()) return;
    const int value = scrollBar_->value();
    const int step = scrollBar_->singleStep();
    // One step per event, whatever the size of the turn.
    const int moved = rotation > 0 ? std::max(scrollBar_->minimum(), value - step)
                                   : std::min(scrollBar_->maximum(), value + step);
    scrollBar_->setValue(moved);
}

// ---- Buttons -----------------------------------------------------------------

void TableEditor::Accept() {
    tableMode_ = false;
    const TableAcceptance acceptance = AcceptTable(working_, settings_.language);
    switch (acceptance.outcome) {
        case AcceptanceOutcome::Empty:
            // No table: nothing is written back and table mode stays off.
            done(QDialog::Rejected);
            return;
        case AcceptanceOutcome::Refused: {
            // The rows after the last are already emptied; the grid shows
            // them so, where it stands, so that what the user sees is what
            // the next OK checks.
            working_.x = acceptance.table.x;
            working_.y = acceptance.table.y;
            QWidget* focused = focusWidget();
            RefillGrid();
            ShowError(QString::fromStdString(acceptance.message));
            // Back in the cell it came from, the focus selects the cell's
            // text as entering it does, so typing replaces the bad value.
            for (int row = 0; row < kGridRows; ++row) {
                for (QLineEdit* cell : {xCells_[row], yCells_[row]}) {
                    if (cell != focused) continue;
                    cell->setFocus(Qt::OtherFocusReason);
                    cell->selectAll();
                }
            }
            return;
        }
        case AcceptanceOutcome::Accepted:
            working_.x = acceptance.table.x;
            working_.y = acceptance.table.y;
            acceptedTable_ = acceptance.table;
            tableAccepted_ = true;
            tableMode_ = true;
            done(QDialog::Accepted);
            return;
    }
}

void TableEditor::Cancel() { done(QDialog::Rejected); }

void TableEditor::ClearTable() {
    working_.x.fill(kEmptyTableValue);
    working_.y.fill(kEmptyTableValue);
    RefreshFromTop();
}

// ---- Files -------------------------------------------------------------------

QString TableEditor::StartPathForDialog() const {
    QString folder =
        settings_.tableFolder.isEmpty() ? settings_.programFolder : settings_.tableFolder;
    // While the editor is open the dialogs propose the file chosen last.
    if (!lastChosenFile_.isEmpty())
        folder += QLatin1Char('/') + QFileInfo(lastChosenFile_).fileName();
    return folder;
}

void TableEditor::TakeFolderOf(const QString& chosenPath) {
    lastChosenFile_ = chosenPath;
    settings_.tableFolder = QFileInfo(chosenPath).absolutePath();
}

void TableEditor::ShowError(const QString& text) {
    interaction_.ShowMessage(this, text, QStringLiteral("Error"), MessageIcon::Exclamation,
                             MessageButtons::Ok);
}

void TableEditor::SaveTableFile() {
    const bool spanish = settings_.language == Language::Spanish;
    const QString filter =
        spanish ? QStringLiteral("Archivo de tabla de datos (*.vle);;Todos los archivos (*.*)")
                : QStringLiteral("Data table file (*.vle);;All files (*.*)");
    const QString title = spanish ? QStringLiteral("Guardar como") : QStringLiteral("Save as");
    const QString chosen = interaction_.AskSaveFileName(this, title, StartPathForDialog(), filter);
    if (chosen.isEmpty()) return;

    BusyPointer busy;
    // The folder is taken before the file is touched, so also when the save fails.
    TakeFolderOf(chosen);
    const std::string bytes = Utf8ToWindows1252(
        VleFileText(working_, moreVolatileName_.toStdString(), lessVolatileName_.toStdString()));
    // The user's file is replaced only by a complete new one.
    const std::optional<FileWriteFailure> failure =
        WriteFileAtomically(chosen, QByteArray::fromStdString(bytes));
    busy.Restore();
    if (failure) {
        const FileError error{FileKind::Table, FileProblem::Save, ToFileSystemPath(chosen),
                              failure->number, failure->description.toStdString()};
        ShowError(QString::fromStdString(FileErrorMessage(error, settings_.language)));
    }
}

void TableEditor::OpenTableFile() {
    const bool spanish = settings_.language == Language::Spanish;
    const QString filter =
        spanish ? QStringLiteral(
                      "Archivo de tabla de datos (*.vle);;Archivo de McCabe-Thiele "
                      "(*.mct);;Todos los archivos (*.*)")
                : QStringLiteral(
                      "Data table file (*.vle);;McCabe-Thiele file (*.mct);;All files (*.*)");
    const QString title = spanish ? QStringLiteral("Abrir") : QStringLiteral("Open");
    const QString chosen = interaction_.AskOpenFileName(this, title, StartPathForDialog(), filter);
    if (chosen.isEmpty()) return;

    BusyPointer busy;
    TakeFolderOf(chosen);
    const VleFileOpening opening = OpenVleFile(ToFileSystemPath(chosen));
    // The names stay taken even when the file then turns out to hold no table.
    if (opening.reading.moreVolatileName)
        moreVolatileName_ = QString::fromStdString(*opening.reading.moreVolatileName);
    if (opening.reading.lessVolatileName)
        lessVolatileName_ = QString::fromStdString(*opening.reading.lessVolatileName);
    if (!opening.reading.rows) {
        busy.Restore();
        if (opening.error) {
            ShowError(QString::fromStdString(FileErrorMessage(*opening.error, settings_.language)));
        }
        return;
    }
    working_.x = opening.reading.rows->x;
    working_.y = opening.reading.rows->y;
    RefreshFromTop();
}

// ---- Clipboard ---------------------------------------------------------------

void TableEditor::CopyTable() {
    const std::string text = TableClipboardText(working_);
    // Nothing to copy: the clipboard keeps what it held.
    if (text.empty()) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return;
    clipboard->clear();
    clipboard->setText(QString::fromStdString(text));
}

void TableEditor::CutTable() {
    CopyTable();
    ClearTable();
}

void TableEditor::PasteTable() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return;
    const QMimeData* mime = clipboard->mimeData();
    if (mime == nullptr || !mime->hasText()) return;
    const QString text = WithCrLfLineEnds(mime->text());
    const VleTable pasted = zelkor::PasteTable(working_, text.toStdString());
    working_.x = pasted.x;
    working_.y = pasted.y;
    RefreshFromTop();
}

}  // namespace zelkor
