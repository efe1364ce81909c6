// The viewer's window: the report laid out for reading, with its four
// sections listed beside it for quick moves, zoom, printing and export to PDF.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "fileio/SideFileWriter.h"
#include "viewer/ViewerTexts.h"

class QAction;
class QListWidget;
class QMenu;
class QPrinter;
class QTextDocument;
class QTextEdit;
class QToolBar;

namespace zelkor {

class ReportLayout;
class ViewerDialogs;

class ReportWindow : public QMainWindow {
    Q_OBJECT

  public:
    static constexpr double kMinimumZoom = 0.5;
    static constexpr double kMaximumZoom = 3.0;
    static constexpr double kZoomStep = 1.2;  // factor of one zoom step

    // Menus and messages in the interface `language`, as Qt's own dialogs;
    // a report is shown in the language it is written in.
    explicit ReportWindow(ViewerDialogs& dialogs, Language language = Language::English,
                          QWidget* parent = nullptr);
    ~ReportWindow() override;

    // Reads and lays out the document at `path`. On failure shows why
    // through the dialogs and returns false; the window stays empty.
    bool OpenDocument(const QString& path);

    // The report as laid out on the screen; null before a document opened.
    QTextDocument* LaidOutDocument() const;
    QTextEdit* View() const { return view_; }
    QListWidget* SectionList() const { return sectionList_; }
    const ViewerTexts& Texts() const { return texts_; }

    double Zoom() const { return zoom_; }
    // Lays the report out again at `zoom` (cut to the allowed range),
    // keeping the text at the top of the view in place.
    void SetZoom(double zoom);
    void ZoomIn();
    void ZoomOut();

    // Scrolls section `index` (0 statement to 3 detailed solution) to the top.
    void ShowSection(int index);

    // Writes the report as a PDF at `path`, atomically: an existing file is
    // replaced only by a complete PDF. nullopt when written, else why not
    // (ENODATA while no document is open).
    std::optional<FileWriteFailure> ExportPdf(const QString& path) const;
    // Prints the report on `printer`; false when the printer reported an error.
    bool Print(QPrinter& printer) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateActions();
    void ApplyTexts();
    void Relayout();
    void FindSectionTitles();
    void FollowScroll();
    void AskAndExportPdf();
    void AskAndPrint();

    ViewerDialogs& dialogs_;
    ViewerTexts texts_;
    std::unique_ptr<ReportLayout> layout_;
    double zoom_ = 1.0;
    bool movingToSection_ = false;             // the list, not the reader, is scrolling the report
    std::array<int, 4> sectionTitleBlocks_{};  // block numbers of the section titles

    QTextEdit* view_ = nullptr;
    QTextDocument* shownDocument_ = nullptr;  // the layout the view shows, a child of the view
    QListWidget* sectionList_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QAction* exportPdfAction_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* closeAction_ = nullptr;
    QAction* zoomInAction_ = nullptr;
    QAction* zoomOutAction_ = nullptr;
    QAction* normalSizeAction_ = nullptr;
};

}  // namespace zelkor
