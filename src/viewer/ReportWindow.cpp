#include "viewer/ReportWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QWheelEvent>
#include <algorithm>
#include <cerrno>

#include "core/FileMessages.h"
#include "fileio/AtomicFile.h"
#include "viewer/PictureFolder.h"
#include "viewer/ReportFileReader.h"
#include "viewer/ReportLayout.h"
#include "viewer/ReportView.h"
#include "viewer/ViewerDialogs.h"

namespace zelkor {

namespace {

// No picture is decoded larger than the largest zoom shows it.
static_assert(PictureFolder::kLargestPixelsPerMillimetre ==
                  ReportWindow::kMaximumZoom * 96.0 / 25.4,
              "pictures are planned for the largest zoom");

constexpr int kPdfDotsPerInch = 300;
constexpr double kPageMarginMillimetres = 10.0;

}  // namespace

ReportWindow::ReportWindow(ViewerDialogs& dialogs, Language language, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), texts_(ViewerTexts::For(language)) {
    auto* splitter = new QSplitter(this);
    sectionList_ = new QListWidget(splitter);
    sectionList_->setFrameShape(QFrame::NoFrame);
    sectionList_->setSpacing(3);
    view_ = new ReportView(splitter);
    view_->viewport()->installEventFilter(this);
    splitter->addWidget(sectionList_);
    splitter->addWidget(view_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({190, 810});
    setCentralWidget(splitter);

    CreateActions();
    ApplyTexts();
    resize(1000, 820);

    connect(sectionList_, &QListWidget::currentRowChanged, this, &ReportWindow::ShowSection);
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ReportWindow::FollowScroll);
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::CreateActions() {
    exportPdfAction_ = new QAction(this);
    exportPdfAction_->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    connect(exportPdfAction_, &QAction::triggered, this, &ReportWindow::AskAndExportPdf);
    printAction_ = new QAction(this);
    printAction_->setShortcut(QKeySequence::Print);
    connect(printAction_, &QAction::triggered, this, &ReportWindow::AskAndPrint);
    closeAction_ = new QAction(this);
    closeAction_->setShortcuts({QKeySequence::Close, QKeySequence(QStringLiteral("Ctrl+Q"))});
    connect(closeAction_, &QAction::triggered, this, &QWidget::close);
    zoomInAction_ = new QAction(this);
    // Ctrl+= as well: on most keyboards "+" needs the shift key.
    zoomInAction_->setShortcuts({QKeySequence::ZoomIn, QKeySequence(QStringLiteral("Ctrl+="))});
    connect(zoomInAction_, &QAction::triggered, this, &ReportWindow::ZoomIn);
    zoomOutAction_ = new QAction(this);
    zoomOutAction_->setShortcut(QKeySequence::ZoomOut);
    connect(zoomOutAction_, &QAction::triggered, this, &ReportWindow::ZoomOut);
    normalSizeAction_ = new QAction(this);
    normalSizeAction_->setShortcut(QKeySequence(QStringLiteral("Ctrl+0")));
    connect(normalSizeAction_, &QAction::triggered, this, [this] { SetZoom(1.0); });

    fileMenu_ = menuBar()->addMenu(QString());
    fileMenu_->addAction(exportPdfAction_);
    fileMenu_->addAction(printAction_);
    fileMenu_->addSeparator();
    fileMenu_->addAction(closeAction_);
    viewMenu_ = menuBar()->addMenu(QString());
    viewMenu_->addAction(zoomInAction_);
    viewMenu_->addAction(zoomOutAction_);
    viewMenu_->addAction(normalSizeAction_);

    toolBar_ = addToolBar(QString());
    toolBar_->setMovable(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar_->addAction(exportPdfAction_);
    toolBar_->addAction(printAction_);
    toolBar_->addSeparator();
    toolBar_->addAction(zoomOutAction_);
    toolBar_->addAction(zoomInAction_);
    toolBar_->addAction(normalSizeAction_);

    // Nothing to print, export or zoom until a document is open.
    for (QAction* action :
         {exportPdfAction_, printAction_, zoomInAction_, zoomOutAction_, normalSizeAction_}) {
        action->setEnabled(false);
    }
}

void ReportWindow::ApplyTexts() {
    setWindowTitle(texts_.windowTitle);
    fileMenu_->setTitle(texts_.fileMenu);
    viewMenu_->setTitle(texts_.viewMenu);
    exportPdfAction_->setText(texts_.exportPdf);
    printAction_->setText(texts_.print);
    closeAction_->setText(texts_.close);
    zoomInAction_->setText(texts_.zoomIn);
    zoomOutAction_->setText(texts_.zoomOut);
    normalSizeAction_->setText(texts_.normalSize);
    const QSignalBlocker blocker(sectionList_);
    sectionList_->clear();
    if (layout_) {
        for (const QString& title : texts_.sectionTitles) sectionList_->addItem(title);
    }
}

bool ReportWindow::OpenDocument(const QString& path) {
    ReportFile file = ReportFileReader::Read(path);
    const QString shownPath = QDir::toNativeSeparators(path);
    QString problem;
    switch (file.status) {
        case ReportFileStatus::Opened:
            break;
        case ReportFileStatus::Missing:
            problem = texts_.fileMissing.arg(shownPath);
            break;
        case ReportFileStatus::NotARegularFile:
            problem = texts_.notRegularFile.arg(shownPath);
            break;
        case ReportFileStatus::TooLarge:
            problem = texts_.fileTooLarge.arg(shownPath);
            break;
        case ReportFileStatus::Unreadable:
            problem = texts_.fileUnreadable.arg(shownPath);
            break;
        case ReportFileStatus::NotADocument:
            problem = texts_.notADocument.arg(shownPath);
            break;
        case ReportFileStatus::OverBudget:
            problem =
                texts_.tooComplex.arg(shownPath, texts_.BudgetLimitText(file.limit, file.allowed));
            break;
    }
    if (!problem.isEmpty()) {
        dialogs_.ShowError(this, texts_.errorTitle, problem);
        return false;
    }

    // What the layout writes into the report (a missing picture's note) is
    // part of it, printed and exported with it: in the report's language.
    ViewerTexts reportTexts = ViewerTexts::For(ReportLanguage(file.document));
    layout_ = std::make_unique<ReportLayout>(std::move(file.document), file.pictures,
                                             std::move(reportTexts));
    ApplyTexts();
    for (QAction* action :
         {exportPdfAction_, printAction_, zoomInAction_, zoomOutAction_, normalSizeAction_}) {
        action->setEnabled(true);
    }
    zoom_ = 1.0;
    Relayout();
    return true;
}

QTextDocument* ReportWindow::LaidOutDocument() const {
    return layout_ ? view_->document() : nullptr;
}

void ReportWindow::Relayout() {
    if (!layout_) return;
    // The text at the top of the view stays there: the layout at another
    // zoom holds the same text at the same positions.
    const int topPosition = view_->cursorForPosition(QPoint(0, 0)).position();
    const bool atStart = view_->verticalScrollBar()->value() == 0;

    std::unique_ptr<QTextDocument> built = layout_->Build(zoom_, ReportLayout::Target::Screen);
    QTextDocument* document = built.release();
    // The view owns (and deletes) the documents it is given as children.
    document->setParent(view_);
    // Laid out again at every change of the view's width: the budget keeps
    // that within a fraction of a second, whatever the document holds.
    view_->setDocument(document);
    // The layout at the last zoom goes with it; a long one holds tens of MB.
    if (shownDocument_ != nullptr) shownDocument_->deleteLater();
    shownDocument_ = document;
    FindSectionTitles();

    if (!atStart) {
        const QTextBlock block = document->findBlock(topPosition);
        const QRectF where = document->documentLayout()->blockBoundingRect(block);
        view_->verticalScrollBar()->setValue(qRound(where.top()));
    }
    FollowScroll();
}

void ReportWindow::FindSectionTitles() {
    const QTextDocument* document = view_->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QStringList names = fragment.fragment().charFormat().anchorNames();
            for (int index = 0; index < 4; ++index) {
                if (names.contains(ReportLayout::SectionAnchor(index))) {
                    sectionTitleBlocks_[std::size_t(index)] = block.blockNumber();
                }
            }
        }
    }
}

void ReportWindow::SetZoom(double zoom) {
    const double bounded = std::clamp(zoom, kMinimumZoom, kMaximumZoom);
    if (bounded == zoom_) return;
    zoom_ = bounded;
    Relayout();
}

void ReportWindow::ZoomIn() { SetZoom(zoom_ * kZoomStep); }

void ReportWindow::ZoomOut() { SetZoom(zoom_ / kZoomStep); }

void ReportWindow::ShowSection(int index) {
    if (!layout_ || index < 0 || index >= 4) return;
    {
        // The chosen section stays chosen, also when the report cannot
        // scroll its title to the top.
        const QScopedValueRollback<bool> moving(movingToSection_, true);
        // The first section starts the report: show its top margin too.
        if (index == 0) {
            view_->verticalScrollBar()->setValue(0);
        } else {
            view_->scrollToAnchor(ReportLayout::SectionAnchor(index));
        }
    }
    const QSignalBlocker blocker(sectionList_);
    sectionList_->setCurrentRow(index);
}

void ReportWindow::FollowScroll() {
    if (!layout_ || movingToSection_ || sectionList_->count() != 4) return;
    const QTextDocument* document = view_->document();
    // A title counts as reached once it is in the upper quarter of the
    // view, or anywhere in it when the view can scroll no further.
    const QScrollBar* scrollBar = view_->verticalScrollBar();
    const int viewHeight = view_->viewport()->height();
    const int line = scrollBar->value() +
                     (scrollBar->value() >= scrollBar->maximum() ? viewHeight : viewHeight / 4);
    int current = 0;
    for (int index = 0; index < 4; ++index) {
        const QTextBlock title =
            document->findBlockByNumber(sectionTitleBlocks_[std::size_t(index)]);
        if (document->documentLayout()->blockBoundingRect(title).top() <= line) current = index;
    }
    const QSignalBlocker blocker(sectionList_);
    sectionList_->setCurrentRow(current);
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl + wheel zooms the whole report, pictures and column stops too.
    if (watched == view_->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (wheel->angleDelta().y() > 0) ZoomIn();
            if (wheel->angleDelta().y() < 0) ZoomOut();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

std::optional<FileWriteFailure> ReportWindow::ExportPdf(const QString& path) const {
    // With no document open there is nothing to write.
    if (!layout_) return fileio::FailureOf(ENODATA);
    // The whole PDF is made in memory and then written in one checked,
    // atomic write, so a full disk leaves the old file as it was.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(kPdfDotsPerInch);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kPageMarginMillimetres, kPageMarginMillimetres,
                                                   kPageMarginMillimetres, kPageMarginMillimetres),
                                         QPageLayout::Millimeter));
        writer.setTitle(texts_.windowTitle);
        writer.setCreator(QStringLiteral("Zelkor"));
        layout_->BuildForPrinting(writer)->print(&writer);
    }
    return WriteFileAtomically(path, pdf.data());
}

bool ReportWindow::Print(QPrinter& printer) const {
    if (!layout_) return false;
    layout_->BuildForPrinting(printer)->print(&printer);
    return printer.printerState() != QPrinter::Error;
}

void ReportWindow::AskAndExportPdf() {
    if (!layout_) return;
    // A name the user would keep, in the home folder: the document itself
    // has a made-up name in the program's temporary folder.
    const QString suggested = QDir(QDir::homePath()).filePath(texts_.pdfSuggestedName);
    QString path =
        dialogs_.AskPdfFileName(this, texts_.pdfDialogTitle, suggested, texts_.pdfFilter);
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    if (const std::optional<FileWriteFailure> failure = ExportPdf(path)) {
        // Why, as the program says it when a save fails.
        dialogs_.ShowError(this, texts_.errorTitle,
                           texts_.pdfNotWritten.arg(QDir::toNativeSeparators(path)) + u'\n' +
                               QString::fromStdString(FileErrorReason(
                                   failure->number, failure->description.toStdString())));
    }
}

void ReportWindow::AskAndPrint() {
    if (!layout_) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(texts_.windowTitle);
    if (!dialogs_.AskPrinter(this, printer)) return;
    if (!Print(printer)) dialogs_.ShowError(this, texts_.errorTitle, texts_.printFailed);
}

}  // namespace zelkor
