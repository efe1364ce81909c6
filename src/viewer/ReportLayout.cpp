#include "viewer/ReportLayout.h"

#include <QColor>
#include <QFontMetricsF>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "viewer/PictureFolder.h"

namespace zelkor {

namespace {

// QTextDocument measures in pixels of 1/96 inch and scales them to the
// printer, so a length in millimetres keeps its size on paper.
constexpr double kDocumentPixelsPerInch = 96.0;
constexpr double kMillimetresPerInch = 25.4;

// Limits that keep a damaged document's layout quick. Qt lays a paragraph
// out in time that grows with its styled runs times its lines, and nested
// tables in time that grows fast with their depth and number; a report has
// a few dozen runs per line and about twenty fractions.
constexpr std::size_t kMaxStyledItemsPerLine = 200;  // more: the line is plain text
constexpr int kMaxStructureTables = 200;             // more: fractions and systems inline as text
constexpr std::size_t kMaxScaledPictures = 8;        // smoothly scaled copies kept per build
constexpr int kMaxScaledPictureSide = 2048;          // pixels of a scaled copy at most
// A line with more text than this lays its fractions out inline as text:
// Qt lays a table cell out several times over.
constexpr std::size_t kMaxTableLineBytes = 2000;
// Qt wraps a word longer than its line in time that grows with the square
// of the word; a damaged document may hold one as long as the file.
constexpr qsizetype kLongestWord = 80;

constexpr double kTitleScale = 1.35;  // section titles against the text
constexpr double kBraceScale = 2.3;   // the system's brace spans its two rows
constexpr double kSectionGap = 16.0;  // pixels above a section title at zoom 1
constexpr double kDocumentMargin = 24.0;

const QColor kTitleColour(0x1a, 0x3a, 0x6b);
const QColor kMissingPictureColour(0x80, 0x80, 0x80);

double MillimetresToPixels(double millimetres) {
    return millimetres / kMillimetresPerInch * kDocumentPixelsPerInch;
}

// `text` with a zero-width space, where a line may break, inside every
// kLongestWord characters without a blank.
QString WithBreaksInLongWords(const QString& text) {
    if (text.size() <= kLongestWord) return text;
    QString broken;
    broken.reserve(text.size() + text.size() / kLongestWord);
    qsizetype word = 0;
    for (const QChar character : text) {
        if (character.isSpace()) {
            word = 0;
        } else if (++word > kLongestWord) {
            broken += QChar(0x200B);
            word = 1;
        }
        broken += character;
    }
    return broken;
}

// Bytes of text in `item`, its parts included.
std::size_t TextSize(const MarkupItem& item) {
    std::size_t size = item.text.size();
    for (const MarkupItem& part : item.first) size += TextSize(part);
    for (const MarkupItem& part : item.second) size += TextSize(part);
    return size;
}

bool IsStructure(const MarkupItem& item) {
    return item.kind == MarkupKind::Fraction || item.kind == MarkupKind::EquationSystem;
}

// Where the next text of a container (the document or a table cell) goes.
using ContainerEnd = std::function<QTextCursor()>;

// One build of the document: the fonts and sizes of one zoom.
class LayoutRun {
  public:
    LayoutRun(QTextDocument& document, double zoom, ReportLayout::Target target,
              const std::map<std::string, QImage>& pictures, const ViewerTexts& texts)
        : document_(document), zoom_(zoom), target_(target), pictures_(pictures), texts_(texts) {
        font_.setFamily(QStringLiteral("Liberation Serif"));
        font_.setStyleHint(QFont::Serif);
        font_.setPointSizeF(ReportLayout::kTextPointSize * zoom_);
        // Columns count in widths of a digit, so the numbers of the report
        // tables line up under their heads.
        columnWidth_ = QFontMetricsF(font_).horizontalAdvance(QLatin1Char('0'));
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
        QTextDocument* document = &document_;
        InsertItems(cursor, text,
                    [document] { return document->rootFrame()->lastCursorPosition(); });
    }

  private:
    QTextCharFormat PlainFormat() const {
        QTextCharFormat format;
        format.setFont(font_);
        return format;
    }

    QTextCharFormat FormatOf(const MarkupItem& item) const {
        QTextCharFormat format = PlainFormat();
        if (item.bold) format.setFontWeight(QFont::Bold);
        format.setFontItalic(item.italic);
        if (item.subscript) format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        return format;
    }

    // Lays `items` out from the cursor's block on; every line break starts
    // a new block. A line holding a fraction or a system becomes a one-row
    // table so the structure sits inside the line.
    void InsertItems(QTextCursor& cursor, const MarkupText& items, const ContainerEnd& end) {
        std::size_t lineStart = 0;
        bool firstLine = true;
        bool afterTable = false;
        while (lineStart <= items.size()) {
            std::size_t lineEnd = lineStart;
            while (lineEnd < items.size() && items[lineEnd].kind != MarkupKind::LineBreak) {
                ++lineEnd;
            }
            // A table leaves an empty block behind it, where the next line goes.
            if (!firstLine && !afterTable) cursor.insertBlock(QTextBlockFormat(), PlainFormat());
            firstLine = false;
            afterTable = InsertLine(cursor, items, lineStart, lineEnd, end);
            if (lineEnd == items.size()) break;
            lineStart = lineEnd + 1;
        }
    }

    // Returns true when the line was laid out as a table.
    bool InsertLine(QTextCursor& cursor, const MarkupText& items, std::size_t from, std::size_t to,
                    const ContainerEnd& end) {
        QTextBlockFormat block;
        QList<QTextOption::Tab> tabs;
        bool hasStructure = false;
        std::size_t textSize = 0;
        for (std::size_t i = from; i < to; ++i) {
            textSize += TextSize(items[i]);
            if (items[i].kind == MarkupKind::ColumnStop) {
                tabs.append(QTextOption::Tab(items[i].column * columnWidth_, QTextOption::LeftTab));
            }
            hasStructure = hasStructure || IsStructure(items[i]);
        }
        block.setTabPositions(tabs);
        cursor.setBlockFormat(block);
        if (to - from > kMaxStyledItemsPerLine) {
            QString plain;
            for (std::size_t i = from; i < to; ++i) AppendLinearText(plain, items[i]);
            cursor.insertText(WithBreaksInLongWords(plain), PlainFormat());
            return false;
        }
        if (!hasStructure || structureTablesLeft_ <= 0 || textSize > kMaxTableLineBytes) {
            for (std::size_t i = from; i < to; ++i) InsertInline(cursor, items[i]);
            return false;
        }

        // Cells: each run of inline items, and each structure on its own.
        std::vector<std::pair<std::size_t, std::size_t>> cells;
        for (std::size_t i = from; i < to;) {
            std::size_t next = i + 1;
            if (!IsStructure(items[i])) {
                while (next < to && !IsStructure(items[next])) ++next;
            }
            cells.emplace_back(i, next);
            i = next;
        }
        QTextTableFormat rowFormat = BorderlessTable();
        rowFormat.setAlignment(Qt::AlignLeft);
        QTextTable* row = cursor.insertTable(1, int(cells.size()), rowFormat);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            QTextTableCell cell = row->cellAt(0, int(c));
            QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            cellFormat.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            cell.setFormat(cellFormat);
            QTextCursor cellCursor = cell.firstCursorPosition();
            cellCursor.setBlockFormat(block);
            const auto [first, last] = cells[c];
            if (IsStructure(items[first]) && structureTablesLeft_ > 0) {
                --structureTablesLeft_;
                InsertStructure(cellCursor, items[first]);
            } else {
                for (std::size_t i = first; i < last; ++i) InsertInline(cellCursor, items[i]);
            }
        }
        cursor = end();
        return true;
    }

    QTextTableFormat BorderlessTable() const {
        QTextTableFormat format;
        format.setBorder(0);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
        format.setCellPadding(0);
        format.setCellSpacing(0);
        format.setMargin(0);
        return format;
    }

    void InsertStructure(QTextCursor& cursor, const MarkupItem& item) {
        QTextTableFormat format = BorderlessTable();
        format.setLeftMargin(2 * zoom_);
        format.setRightMargin(2 * zoom_);
        if (item.kind == MarkupKind::Fraction) {
            // Numerator over a rule over the denominator, both centred.
            format.setBorderCollapse(true);
            QTextTable* table = cursor.insertTable(2, 1, format);
            QTextTableCell numerator = table->cellAt(0, 0);
            QTextTableCellFormat ruled = numerator.format().toTableCellFormat();
            ruled.setBottomBorder(std::max(1.0, zoom_));
            ruled.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            ruled.setBottomBorderBrush(QColor(Qt::black));
            ruled.setLeftPadding(3 * zoom_);
            ruled.setRightPadding(3 * zoom_);
            numerator.setFormat(ruled);
            FillCell(table, 0, 0, item.first, Qt::AlignHCenter);
            FillCell(table, 1, 0, item.second, Qt::AlignHCenter);
            return;
        }
        // The brace spans both equations, which stand one above the other.
        QTextTable* table = cursor.insertTable(2, 2, format);
        table->mergeCells(0, 0, 2, 1);
        QTextTableCell braceCell = table->cellAt(0, 0);
        QTextTableCellFormat braceCellFormat = braceCell.format().toTableCellFormat();
        braceCellFormat.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        braceCellFormat.setRightPadding(2 * zoom_);
        braceCell.setFormat(braceCellFormat);
        QTextCharFormat brace = PlainFormat();
        brace.setFontPointSize(font_.pointSizeF() * kBraceScale);
        brace.setFontWeight(QFont::Light);
        braceCell.firstCursorPosition().insertText(QStringLiteral("{"), brace);
        FillCell(table, 0, 1, item.first, Qt::AlignLeft);
        FillCell(table, 1, 1, item.second, Qt::AlignLeft);
    }

    void FillCell(QTextTable* table, int row, int column, const MarkupText& items,
                  Qt::Alignment alignment) {
        QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
        QTextBlockFormat block;
        block.setAlignment(alignment);
        cursor.setBlockFormat(block);
        InsertItems(cursor, items, [table, row, column] {
            return table->cellAt(row, column).lastCursorPosition();
        });
    }

    void InsertInline(QTextCursor& cursor, const MarkupItem& item) {
        switch (item.kind) {
            case MarkupKind::Text:
                cursor.insertText(WithBreaksInLongWords(QString::fromStdString(item.text)),
                                  FormatOf(item));
                break;
            case MarkupKind::ColumnStop:
                cursor.insertText(QStringLiteral("\t"), PlainFormat());
                break;
            case MarkupKind::Exponent:
                InsertExponent(cursor, item);
                break;
            case MarkupKind::Picture:
                InsertPicture(cursor, item);
                break;
            case MarkupKind::Fraction:
            case MarkupKind::EquationSystem:
                InsertLinear(cursor, item);
                break;
            case MarkupKind::LineBreak:
                break;  // the callers start a new block
        }
    }

    // A structure on the line itself, "(a)/(b)" or "{a; b}", once the
    // tables allowed for one document are used up.
    void InsertLinear(QTextCursor& cursor, const MarkupItem& item) {
        const bool fraction = item.kind == MarkupKind::Fraction;
        cursor.insertText(fraction ? QStringLiteral("(") : QStringLiteral("{"), PlainFormat());
        for (const MarkupItem& part : item.first) InsertInline(cursor, part);
        cursor.insertText(fraction ? QStringLiteral(")/(") : QStringLiteral("; "), PlainFormat());
        for (const MarkupItem& part : item.second) InsertInline(cursor, part);
        cursor.insertText(fraction ? QStringLiteral(")") : QStringLiteral("}"), PlainFormat());
    }

    // The same as plain text, for a line with too many runs to style.
    void AppendLinearText(QString& text, const MarkupItem& item) const {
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
                for (const MarkupItem& part : item.first) AppendLinearText(text, part);
                text += fraction ? QStringLiteral(")/(") : QStringLiteral("; ");
                for (const MarkupItem& part : item.second) AppendLinearText(text, part);
                text += fraction ? QStringLiteral(")") : QStringLiteral("}");
                break;
            }
            case MarkupKind::LineBreak:
                text += QLatin1Char(' ');
                break;
        }
    }

    // "1&.5&E+15" reads 1.5×10¹⁵: the power of ten with its exponent raised;
    // a plus sign adds nothing there and is left out.
    void InsertExponent(QTextCursor& cursor, const MarkupItem& item) {
        QTextCharFormat base = FormatOf(item);
        cursor.insertText(QStringLiteral("\u00d710"), base);
        std::string exponent = item.text;
        if (!exponent.empty() && exponent.front() == '+') exponent.erase(0, 1);
        QTextCharFormat raised = base;
        raised.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        cursor.insertText(QString::fromStdString(exponent), raised);
    }

    void InsertPicture(QTextCursor& cursor, const MarkupItem& item) {
        const auto found = pictures_.find(item.text);
        if (found == pictures_.end() || found->second.isNull()) {
            QTextCharFormat missing = PlainFormat();
            missing.setFontItalic(true);
            missing.setForeground(kMissingPictureColour);
            cursor.insertText(QStringLiteral("[%1: %2]")
                                  .arg(texts_.missingPicture, QString::fromStdString(item.text)),
                              missing);
            return;
        }
        const double width = MillimetresToPixels(item.widthMillimetres) * zoom_;
        const double height = MillimetresToPixels(item.heightMillimetres) * zoom_;
        const QSize shownSize(qRound(width), qRound(height));
        QTextImageFormat format;
        format.setName(PictureResource(item.text, found->second, shownSize));
        format.setWidth(width);
        format.setHeight(height);
        cursor.insertImage(format);
    }

    // The resource name of picture `name` shown at `shownSize` pixels, added
    // to the document once. On the screen a picture gets a smoothly scaled
    // copy of its shown size (up to a sane size); the printer scales the
    // picture itself.
    QString PictureResource(const std::string& name, const QImage& picture, QSize shownSize) {
        const bool scaled =
            target_ == ReportLayout::Target::Screen && shownSize != picture.size() &&
            shownSize.width() <= kMaxScaledPictureSide &&
            shownSize.height() <= kMaxScaledPictureSide && scaledPictures_ < kMaxScaledPictures;
        const std::tuple<std::string, int, int> key{name, scaled ? shownSize.width() : 0,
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
        if (scaled) ++scaledPictures_;
        resources_.emplace(key, resource);
        return resource;
    }

    QTextDocument& document_;
    double zoom_;
    ReportLayout::Target target_;
    const std::map<std::string, QImage>& pictures_;
    const ViewerTexts& texts_;
    QFont font_;
    double columnWidth_ = 0;  // pixels of one column of "&SP="
    int structureTablesLeft_ = kMaxStructureTables;
    // Picture resources by name and scaled size (0 x 0 for the picture as it is).
    std::map<std::tuple<std::string, int, int>, QString> resources_;
    std::size_t scaledPictures_ = 0;
};

void CollectPictureNames(const MarkupText& items, std::map<std::string, QImage>& pictures) {
    for (const MarkupItem& item : items) {
        if (item.kind == MarkupKind::Picture) pictures.emplace(item.text, QImage());
        CollectPictureNames(item.first, pictures);
        CollectPictureNames(item.second, pictures);
    }
}

}  // namespace

ReportLayout::ReportLayout(ReportDocument document, const PictureFolder& pictures,
                           ViewerTexts texts)
    : document_(std::move(document)), texts_(std::move(texts)) {
    for (const MarkupText* text : {&document_.statement, &document_.answers,
                                   &document_.shortSolution, &document_.detailedSolution}) {
        CollectPictureNames(*text, pictures_);
    }
    for (auto& [name, image] : pictures_) image = pictures.Load(name);
}

std::unique_ptr<QTextDocument> ReportLayout::Build(double zoom, Target target) const {
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    // One edit block for the whole build: inserting piece by piece outside
    // one costs time quadratic in the pieces of a paragraph.
    QTextCursor editBlock(document.get());
    editBlock.beginEditBlock();
    LayoutRun run(*document, zoom, target, pictures_, texts_);
    const MarkupText* sections[] = {&document_.statement, &document_.answers,
                                    &document_.shortSolution, &document_.detailedSolution};
    for (int index = 0; index < 4; ++index) {
        run.AddSection(index, texts_.sectionTitles[std::size_t(index)], *sections[index]);
    }
    editBlock.endEditBlock();
    return document;
}

QString ReportLayout::SectionAnchor(int index) { return QStringLiteral("section-%1").arg(index); }

}  // namespace zelkor
