#include "viewer/ReportLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "viewer/FormulaObject.h"
#include "viewer/PictureFolder.h"

namespace zelkor {

namespace {

// QTextDocument measures in pixels of 1/96 inch and scales them to the
// printer, so a length in millimetres keeps its size on paper.
constexpr double kDocumentPixelsPerInch = 96.0;
constexpr double kMillimetresPerInch = 25.4;

// Limits that keep a damaged document's layout quick, within what the
// ReportBudget lets through (a line of at most 200 items, words of at most
// 200 characters, 2000 lines). Qt lays a paragraph out in time that grows
// with its styled runs times its lines, and lays out and keeps a text layout
// for every paragraph; a report has a few dozen runs per line and a few
// hundred lines.
// Lines that get a paragraph each (a report has a few hundred); after them,
// lines of the same column stops share a paragraph (up to the limits below),
// split by line separators. Each paragraph costs Qt about 4 KB besides its
// lines, so many empty lines fit in memory only as few paragraphs; but Qt
// lays out a paragraph of a thousand lines with text among empty ones in
// minutes, so a paragraph holds at most 250.
constexpr int kMaxSeparateLines = 1000;
constexpr int kMaxLinesPerParagraph = 250;
constexpr std::size_t kMaxStyledItemsPerParagraph = 200;
// Column stops one line keeps, and tab positions: a report line has at most
// two. Qt measures the rest of a paragraph for each tab that reaches a tab
// position, so further column stops in a line are shown as a blank.
constexpr std::size_t kMaxTabStopsPerLine = 32;
// Memory (bytes) of the smoothly scaled copies of pictures one build keeps;
// the report's diagram at the largest zoom takes 9 MB. Past it the picture
// itself is drawn at its shown size.
constexpr qint64 kMaxScaledPictureBytes = 12 * 1024 * 1024;
constexpr int kMaxScaledPictureSide = 2048;  // pixels of a scaled copy at most

constexpr double kTitleScale = 1.35;  // section titles against the text
constexpr double kSectionGap = 16.0;  // pixels above a section title at zoom 1
constexpr double kDocumentMargin = 24.0;

// The margin QTextDocument::print sets around the text of a page, in pixels
// of the screen's resolution, which the layout scales to the printer's.
constexpr double kPrintMarginInches = 2 / 2.54;

const QColor kTitleColour(0x1a, 0x3a, 0x6b);
const QColor kMissingPictureColour(0x80, 0x80, 0x80);

double MillimetresToPixels(double millimetres) {
    return millimetres / kMillimetresPerInch * kDocumentPixelsPerInch;
}

// The same as plain text on one line, as copying gives it.
void AppendLinearText(QString& text, const MarkupItem& item) {
    switch (item.kind) {
        case MarkupKind::Text:
            text += QString::fromStdString(item.text);
            break;
        case MarkupKind::ColumnStop:
            text += QLatin1Char('\t');
            break;
        case MarkupKind::Exponent:
            text += QStringLiteral("E") + QString::fromStdString(item.text);
            break;
        case MarkupKind::Picture:
            text += QStringLiteral("[%1]").arg(QString::fromStdString(item.text));
            break;
        case MarkupKind::Fraction:
        case MarkupKind::EquationSystem: {
            const bool fraction = item.kind == MarkupKind::Fraction;
            text += fraction ? QStringLiteral("(") : QStringLiteral("{");
            for (const MarkupItem& part : item.parts->first) AppendLinearText(text, part);
            text += fraction ? QStringLiteral(")/(") : QStringLiteral("; ");
            for (const MarkupItem& part : item.parts->second) AppendLinearText(text, part);
            text += fraction ? QStringLiteral(")") : QStringLiteral("}");
            break;
        }
        case MarkupKind::LineBreak:
            text += QLatin1Char(' ');
            break;
    }
}

// One build of the document: the fonts and sizes of one zoom.
class LayoutRun {
  public:
    LayoutRun(QTextDocument& document, double zoom, ReportLayout::Target target,
              const std::map<std::string, QImage>& pictures, const ViewerTexts& texts,
              FormulaObject& formulas)
        : document_(document),
          zoom_(zoom),
          target_(target),
          pictures_(pictures),
          texts_(texts),
          formulas_(formulas) {
        font_.setFamily(QStringLiteral("Liberation Serif"));
        font_.setStyleHint(QFont::Serif);
        font_.setPointSizeF(ReportLayout::kTextPointSize * zoom_);
        // Columns count in widths of a digit, so the numbers of the report
        // tables line up under their heads.
        columnWidth_ = QFontMetricsF(font_).horizontalAdvance(QLatin1Char('0'));
        plainFormat_.setFont(font_);
        document_.setDefaultFont(font_);
        document_.setDocumentMargin(kDocumentMargin * zoom_);
    }

    void AddSection(int index, const QString& title, const MarkupText& text) {
        QTextCursor cursor = document_.rootFrame()->lastCursorPosition();
        QTextBlockFormat titleBlock;
        titleBlock.setTopMargin(index == 0 ? 0 : kSectionGap * zoom_);
        titleBlock.setBottomMargin(kSectionGap * zoom_ / 2);
        QTextCharFormat titleFormat;
        titleFormat.setFont(font_);
        titleFormat.setFontPointSize(font_.pointSizeF() * kTitleScale);
        titleFormat.setFontWeight(QFont::Bold);
        titleFormat.setForeground(kTitleColour);
        titleFormat.setAnchor(true);
        titleFormat.setAnchorNames({ReportLayout::SectionAnchor(index)});
        if (index == 0) {
            cursor.setBlockFormat(titleBlock);
            cursor.setBlockCharFormat(titleFormat);
        } else {
            cursor.insertBlock(titleBlock, titleFormat);
        }
        cursor.insertText(title, titleFormat);

        cursor.insertBlock(QTextBlockFormat(), PlainFormat());
        InsertItems(cursor, text);
        Flush(cursor);
    }

  private:
    const QTextCharFormat& PlainFormat() const { return plainFormat_; }

    // Inserts `text` in `format`: after the text before it when that has the
    // same format, so a run of lines or pieces costs one insertion.
    void Emit(QTextCursor& cursor, const QString& text, const QTextCharFormat& format) {
        if (!pendingText_.isEmpty() && format != pendingFormat_) Flush(cursor);
        if (pendingText_.isEmpty()) pendingFormat_ = format;
        pendingText_ += text;
    }

    // Inserts the text Emit holds back; before anything else is inserted.
    void Flush(QTextCursor& cursor) {
        if (pendingText_.isEmpty()) return;
        cursor.insertText(pendingText_, pendingFormat_);
        pendingText_.clear();
    }

    // One shared format per style: runs of equal formats then join without
    // comparing their properties.
    const QTextCharFormat& FormatOf(const MarkupItem& item) {
        const std::size_t style =
            (item.bold ? 1 : 0) | (item.italic ? 2 : 0) | (item.subscript ? 4 : 0);
        std::optional<QTextCharFormat>& cached = styleFormats_[style];
        if (!cached) {
            QTextCharFormat format = PlainFormat();
            if (item.bold) format.setFontWeight(QFont::Bold);
            if (item.italic) format.setFontItalic(true);
            if (item.subscript) format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
            cached = format;
        }
        return *cached;
    }

    // The tab positions of the column stops in `items` [from, to): each
    // column once, in order, at most kMaxTabStopsPerLine of them.
    QList<QTextOption::Tab> TabsOf(const MarkupText& items, std::size_t from,
                                   std::size_t to) const {
        std::set<int> columns;
        for (std::size_t i = from; i < to && columns.size() < kMaxTabStopsPerLine; ++i) {
            if (items[i].kind == MarkupKind::ColumnStop) columns.insert(items[i].column);
        }
        QList<QTextOption::Tab> tabs;
        for (const int column : columns) {
            tabs.append(QTextOption::Tab(column * columnWidth_, QTextOption::LeftTab));
        }
        return tabs;
    }

    // Lays `items` out from the cursor's block on. A line break starts a new
    // paragraph; past kMaxSeparateLines lines, one of the same column stops
    // goes on in the paragraph after a line separator.
    void InsertItems(QTextCursor& cursor, const MarkupText& items) {
        paragraph_ = Paragraph();
        std::size_t lineStart = 0;
        for (bool firstLine = true;; firstLine = false) {
            std::size_t lineEnd = lineStart;
            while (lineEnd < items.size() && items[lineEnd].kind != MarkupKind::LineBreak) {
                ++lineEnd;
            }
            AddLine(cursor, items, lineStart, lineEnd, firstLine);
            if (lineEnd == items.size()) break;
            // Line breaks in a row leave empty lines between them.
            for (int i = 1; i < items[lineEnd].count; ++i) {
                AddLine(cursor, items, lineEnd, lineEnd, false);
            }
            lineStart = lineEnd + 1;
        }
        EndParagraph(cursor);
    }

    // What the paragraph being filled holds so far.
    struct Paragraph {
        QList<QTextOption::Tab> tabs;
        int lines = 0;
        std::size_t styledItems = 0;
        std::size_t columnStops = 0;
    };

    // Adds the line of `items` [from, to) (empty when from == to).
    void AddLine(QTextCursor& cursor, const MarkupText& items, std::size_t from, std::size_t to,
                 bool firstLine) {
        QList<QTextOption::Tab> tabs = TabsOf(items, from, to);
        const std::size_t styledItems = to - from;
        std::size_t columnStops = 0;
        for (std::size_t i = from; i < to && columnStops < kMaxTabStopsPerLine; ++i) {
            if (items[i].kind == MarkupKind::ColumnStop) ++columnStops;
        }
        const bool newParagraph =
            firstLine || separateLinesLeft_ > 0 || tabs != paragraph_.tabs ||
            paragraph_.lines >= kMaxLinesPerParagraph ||
            paragraph_.styledItems + styledItems > kMaxStyledItemsPerParagraph ||
            paragraph_.columnStops + columnStops > kMaxTabStopsPerLine;
        if (newParagraph) {
            QTextBlockFormat block;
            block.setTabPositions(tabs);
            // A line of columns keeps them: it is never wrapped, and where it
            // is wider than the view the view scrolls sideways.
            block.setNonBreakableLines(!tabs.isEmpty());
            if (firstLine) {
                Flush(cursor);
                cursor.setBlockFormat(block);
            } else {
                EndParagraph(cursor);
                cursor.insertBlock(block, PlainFormat());
            }
            if (separateLinesLeft_ > 0) --separateLinesLeft_;
            paragraph_ = Paragraph();
            paragraph_.tabs = std::move(tabs);
        } else {
            Emit(cursor, QString(QChar::LineSeparator), PlainFormat());
        }
        ++paragraph_.lines;
        paragraph_.styledItems += styledItems;
        paragraph_.columnStops += columnStops;
        InsertLine(cursor, items, from, to);
    }

    // Inserts what the paragraph still holds back.
    void EndParagraph(QTextCursor& cursor) { Flush(cursor); }

    void InsertLine(QTextCursor& cursor, const MarkupText& items, std::size_t from,
                    std::size_t to) {
        tabsLeftInLine_ = kMaxTabStopsPerLine;
        for (std::size_t i = from; i < to; ++i) InsertInline(cursor, items[i]);
    }

    QString ColumnStopText() {
        if (tabsLeftInLine_ == 0) return QStringLiteral(" ");
        --tabsLeftInLine_;
        return QStringLiteral("\t");
    }

    // A fraction or system as one object of the line, drawn by `formulas_`.
    void InsertFormula(QTextCursor& cursor, const MarkupItem& item) {
        QString text;
        AppendLinearText(text, item);
        QTextCharFormat format = PlainFormat();
        format.setObjectType(FormulaObject::kObjectType);
        format.setProperty(FormulaObject::kFormulaProperty, formulas_.Add(item));
        format.setProperty(FormulaObject::kCopyTextProperty, text);
        format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        Emit(cursor, QString(QChar::ObjectReplacementCharacter), format);
    }

    void InsertInline(QTextCursor& cursor, const MarkupItem& item) {
        switch (item.kind) {
            case MarkupKind::Text:
                Emit(cursor, QString::fromStdString(item.text), FormatOf(item));
                break;
            case MarkupKind::ColumnStop:
                Emit(cursor, ColumnStopText(), PlainFormat());
                break;
            case MarkupKind::Exponent:
                InsertExponent(cursor, item);
                break;
            case MarkupKind::Picture:
                InsertPicture(cursor, item);
                break;
            case MarkupKind::Fraction:
            case MarkupKind::EquationSystem:
                InsertFormula(cursor, item);
                break;
            case MarkupKind::LineBreak:
                break;  // the callers start a new line
        }
    }

    // "1&.5&E+15" reads 1.5×10¹⁵: the power of ten with its exponent raised;
    // a plus sign adds nothing there and is left out.
    void InsertExponent(QTextCursor& cursor, const MarkupItem& item) {
        QTextCharFormat base = FormatOf(item);
        Emit(cursor, QStringLiteral("\u00d710"), base);
        std::string exponent = item.text;
        if (!exponent.empty() && exponent.front() == '+') exponent.erase(0, 1);
        QTextCharFormat raised = base;
        raised.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        Emit(cursor, QString::fromStdString(exponent), raised);
    }

    void InsertPicture(QTextCursor& cursor, const MarkupItem& item) {
        const auto found = pictures_.find(item.text);
        if (found == pictures_.end() || found->second.isNull()) {
            QTextCharFormat missing = PlainFormat();
            missing.setFontItalic(true);
            missing.setForeground(kMissingPictureColour);
            Emit(cursor,
                 QStringLiteral("[%1: %2]")
                     .arg(texts_.missingPicture, QString::fromStdString(item.text)),
                 missing);
            return;
        }
        const double width = MillimetresToPixels(item.widthMillimetres) * zoom_;
        const double height = MillimetresToPixels(item.heightMillimetres) * zoom_;
        const QSize shownSize(qRound(width), qRound(height));
        QTextImageFormat format;
        format.setName(PictureResource(found->second, shownSize));
        format.setWidth(width);
        format.setHeight(height);
        Flush(cursor);
        cursor.insertImage(format);
    }

    // The resource name of `picture` shown at `shownSize` pixels, added to
    // the document once, also for its other names (the picture folder gives
    // every name of one file the same image). On the screen a picture gets a
    // smoothly scaled copy of its shown size (up to a sane size); the printer
    // scales the picture itself.
    QString PictureResource(const QImage& picture, QSize shownSize) {
        const qint64 image = picture.cacheKey();
        const qint64 scaledBytes = qint64(shownSize.width()) * shownSize.height() * 4;
        const bool scaled =
            target_ == ReportLayout::Target::Screen && shownSize != picture.size() &&
            shownSize.width() <= kMaxScaledPictureSide &&
            shownSize.height() <= kMaxScaledPictureSide &&
            (resources_.count({image, shownSize.width(), shownSize.height()}) != 0 ||
             scaledBytes_ + scaledBytes <= kMaxScaledPictureBytes);
        const std::tuple<qint64, int, int> key{image, scaled ? shownSize.width() : 0,
                                               scaled ? shownSize.height() : 0};
        const auto known = resources_.find(key);
        if (known != resources_.end()) return known->second;
        // A name of the viewer's own scheme: the document never looks for
        // it on disk.
        const QString resource = QStringLiteral("report-picture:%1").arg(resources_.size() + 1);
        document_.addResource(
            QTextDocument::ImageResource, QUrl(resource),
            scaled ? picture.scaled(shownSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   : picture);
        if (scaled) scaledBytes_ += scaledBytes;
        resources_.emplace(key, resource);
        return resource;
    }

    QTextDocument& document_;
    double zoom_;
    ReportLayout::Target target_;
    const std::map<std::string, QImage>& pictures_;
    const ViewerTexts& texts_;
    QFont font_;
    QTextCharFormat plainFormat_;  // the text's own font, upright and regular
    std::array<std::optional<QTextCharFormat>, 8> styleFormats_;  // by bold, italic and subscript
    QString pendingText_;  // held back by Emit, in pendingFormat_
    QTextCharFormat pendingFormat_;
    FormulaObject& formulas_;
    double columnWidth_ = 0;  // pixels of one column of "&SP="
    Paragraph paragraph_;
    int separateLinesLeft_ = kMaxSeparateLines;
    std::size_t tabsLeftInLine_ = kMaxTabStopsPerLine;
    // Picture resources by image (QImage::cacheKey) and scaled size (0 x 0
    // for the picture as it is).
    std::map<std::tuple<qint64, int, int>, QString> resources_;
    qint64 scaledBytes_ = 0;  // of the scaled copies made so far
};

// The right end of the widest line of `document`, laid out whole, in the
// units of its layout.
double WidestLine(const QTextDocument& document) {
    // Counting the pages lays the whole document out, in one go.
    (void)document.pageCount();
    double widest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            widest = std::max(widest, lines->position().x() + line.x() + line.naturalTextWidth());
        }
    }
    return widest;
}

// A line of columns: a paragraph with column stops.
bool IsTableLine(const QTextBlock& block) { return block.blockFormat().nonBreakableLines(); }

// Top and bottom of the lines of `block`, laid out by `layout` (which lays
// the document out that far), in its units.
double LinesTop(QAbstractTextDocumentLayout& layout, const QTextBlock& block) {
    const double top = layout.blockBoundingRect(block).top();
    const QTextLayout* lines = block.layout();
    return top + (lines->lineCount() > 0 ? lines->lineAt(0).y() : 0.0);
}

double LinesBottom(QAbstractTextDocumentLayout& layout, const QTextBlock& block) {
    const double top = layout.blockBoundingRect(block).top();
    const QTextLayout* lines = block.layout();
    if (lines->lineCount() == 0) return top;
    const QTextLine last = lines->lineAt(lines->lineCount() - 1);
    return top + last.y() + last.height();
}

// The page QTextDocument::print lays a copy of a document out on, for a
// document that is not laid out in pages: the device's page with a margin
// all round, given to the layout in pixels of the screen's resolution.
struct PrintedPage {
    double height = 0;  // device pixels, margins included
    double margin = 0;  // device pixels, on each side
    double textWidth = 0;
    double textHeight = 0;
};

// Lays `document` out on `device` as print lays its copy out, in pages;
// the page it gets.
PrintedPage LayOutAsPrinted(QTextDocument& document, QPagedPaintDevice& device) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenDotsPerInchX = screen ? qRound(screen->logicalDotsPerInchX()) : 100;
    const int screenDotsPerInchY = screen ? qRound(screen->logicalDotsPerInchY()) : 100;
    const int horizontalMargin = int(kPrintMarginInches * screenDotsPerInchX);
    const int verticalMargin = int(kPrintMarginInches * screenDotsPerInchY);
    document.documentLayout()->setPaintDevice(&device);
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setLeftMargin(horizontalMargin);
    frame.setRightMargin(horizontalMargin);
    frame.setTopMargin(verticalMargin);
    frame.setBottomMargin(verticalMargin);
    document.rootFrame()->setFrameFormat(frame);
    document.setPageSize(QSizeF(device.width(), device.height()));
    PrintedPage page;
    page.height = device.height();
    page.margin = double(horizontalMargin) * device.logicalDpiX() / screenDotsPerInchX;
    page.textWidth = device.width() - 2 * page.margin;
    page.textHeight =
        page.height - 2.0 * verticalMargin * device.logicalDpiY() / screenDotsPerInchY;
    return page;
}

// Starts on a new page each table of `document` (lines of columns one
// after the other, their column heads first) that the page it starts on
// would split but one page holds. `document` is laid out as printed on
// `page` of `device`; each break moves only what follows it, which the
// layout lays out again from there.
void KeepTablesOnTheirPage(QTextDocument& document, const PrintedPage& page,
                           const QPaintDevice& device) {
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    // No line of a table is lower than one of the text's own font: a table
    // of more lines than a page holds of them is not looked at, and is not
    // laid out for it (the layout lays out only what is asked for).
    const double lowestLine = QFontMetricsF(document.defaultFont(), &device).height();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!IsTableLine(block)) continue;
        const QTextBlock first = block;
        qsizetype lines = block.text().count(QChar::LineSeparator) + 1;
        while (block.next().isValid() && IsTableLine(block.next())) {
            block = block.next();
            lines += block.text().count(QChar::LineSeparator) + 1;
        }
        // A line is never split across pages.
        if (lines < 2 || double(lines) * lowestLine > page.textHeight) continue;
        const double top = LinesTop(layout, first);
        const double bottom = LinesBottom(layout, block);
        const bool split = std::floor(top / page.height) != std::floor((bottom - 1) / page.height);
        if (!split || bottom - top > page.textHeight) continue;
        QTextBlockFormat format = first.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(first).setBlockFormat(format);
    }
}

// The pictures on the lines of `items`; a formula shows a picture's name as
// text, so the pictures inside formulas are not loaded.
void CollectPictureNames(const MarkupText& items, std::map<std::string, QImage>& pictures) {
    for (const MarkupItem& item : items) {
        if (item.kind == MarkupKind::Picture) pictures.emplace(item.text, QImage());
    }
}

}  // namespace

ReportLayout::ReportLayout(ReportDocument document, const PictureFolder& pictures,
                           ViewerTexts texts)
    : document_(std::make_shared<const ReportDocument>(std::move(document))),
      texts_(std::move(texts)) {
    for (const MarkupText* text : {&document_->statement, &document_->answers,
                                   &document_->shortSolution, &document_->detailedSolution}) {
        CollectPictureNames(*text, pictures_);
    }
    for (auto& [name, image] : pictures_) image = pictures.Load(name);
}

std::unique_ptr<QTextDocument> ReportLayout::Build(double zoom, Target target) const {
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    auto* formulas = new FormulaObject(document_, document.get());
    // One edit block for the whole build: inserting piece by piece outside
    // one costs time quadratic in the pieces of a paragraph.
    QTextCursor editBlock(document.get());
    editBlock.beginEditBlock();
    LayoutRun run(*document, zoom, target, pictures_, texts_, *formulas);
    const MarkupText* sections[] = {&document_->statement, &document_->answers,
                                    &document_->shortSolution, &document_->detailedSolution};
    for (int index = 0; index < 4; ++index) {
        run.AddSection(index, texts_.sectionTitles[std::size_t(index)], *sections[index]);
    }
    editBlock.endEditBlock();
    // Asking for the layout makes one: only now, with the whole text in place,
    // so it is laid out once.
    document->documentLayout()->registerHandler(FormulaObject::kObjectType, formulas);
    return document;
}

std::unique_ptr<QTextDocument> ReportLayout::BuildForPrinting(QPagedPaintDevice& device) const {
    // Laid out on the device as print lays it out, in pages: prose wraps
    // between the margins, a line of columns may run past. (Qt lays a long
    // damaged document out in seconds in pages, but in minutes as one
    // endless page.)
    std::unique_ptr<QTextDocument> document = Build(1.0, Target::Printer);
    PrintedPage page = LayOutAsPrinted(*document, device);
    const double widest = WidestLine(*document) - page.margin;
    if (widest > page.textWidth) {
        // Text, column stops and pictures all scale with the zoom.
        document = Build(std::max(kMinimumPrintZoom, page.textWidth / widest), Target::Printer);
        page = LayOutAsPrinted(*document, device);
    }
    KeepTablesOnTheirPage(*document, page, device);
    // print lays out a copy of a document that is not in pages, as here,
    // and numbers its pages.
    document->setPageSize(QSizeF());
    return document;
}

QString ReportLayout::SectionAnchor(int index) { return QStringLiteral("section-%1").arg(index); }

QString ReportLayout::CopyText(const QTextCursor& selection) {
    const QTextDocument* document = selection.document();
    if (!document) return QString();
    const int from = selection.selectionStart();
    const int to = selection.selectionEnd();
    QString text;
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(from, fragment.position());
            const int end = std::min(to, fragment.position() + fragment.length());
            if (start >= end) continue;
            const QTextCharFormat format = fragment.charFormat();
            if (format.objectType() == FormulaObject::kObjectType) {
                for (int i = start; i < end; ++i) {
                    text += format.stringProperty(FormulaObject::kCopyTextProperty);
                }
                continue;
            }
            if (format.isImageFormat()) continue;
            for (const QChar character :
                 fragment.text().mid(start - fragment.position(), end - start)) {
                switch (character.unicode()) {
                    case QChar::LineSeparator:
                        text += QLatin1Char('\n');
                        break;
                    case QChar::Nbsp:
                        text += QLatin1Char(' ');
                        break;
                    case QChar::ObjectReplacementCharacter:
                        break;
                    default:
                        text += character;
                }
            }
        }
        // The paragraph's end, when the selection goes past it.
        if (block.position() + block.length() - 1 < to && block.next().isValid()) {
            text += QLatin1Char('\n');
        }
    }
    return text;
}

}  // namespace zelkor
