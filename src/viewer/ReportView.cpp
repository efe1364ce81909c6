#include "viewer/ReportView.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
#include <algorithm>

#include "viewer/FormulaObject.h"
#include "viewer/ReportLayout.h"

namespace zelkor {

namespace {

// Passes the paragraphs of `document` that reach into `visible` (document
// coordinates) to `visit`, in order.
template <typename Visit>
void ForEachVisibleBlock(const QTextDocument& document, const QRectF& visible, Visit visit) {
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const int first = layout->hitTest(visible.topLeft(), Qt::FuzzyHit);
    for (QTextBlock block = first < 0 ? document.begin() : document.findBlock(first);
         block.isValid(); block = block.next()) {
        const QRectF bounds = layout->blockBoundingRect(block);
        if (bounds.top() > visible.bottom()) break;
        if (bounds.bottom() >= visible.top()) visit(block);
    }
}

bool HoldsPicture(const QTextBlock& block) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().isImageFormat()) return true;
    }
    return false;
}

}  // namespace

ReportView::ReportView(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    // Selected with the mouse only: selecting with the keyboard would need a
    // text cursor, which a text that cannot be typed into does not show.
    // Select all and copy still work from the keyboard.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

// Plain text only: formulas on one line and no pictures, which the rich
// forms of a selection could not keep.
QMimeData* ReportView::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(ReportLayout::CopyText(textCursor()));
    return data;
}

void ReportView::keyPressEvent(QKeyEvent* event) {
    const bool toStart = event->matches(QKeySequence::MoveToStartOfDocument);
    if (toStart || event->matches(QKeySequence::MoveToEndOfDocument)) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
        verticalScrollBar()->setValue(toStart ? verticalScrollBar()->minimum()
                                              : verticalScrollBar()->maximum());
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

// Paints as QTextEdit does (no text cursor), but for the selection: see
// SelectionPieces and DrawSelectedFormulas.
void ReportView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QPointF offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-offset);
    const QRectF visible = QRectF(event->rect()).translated(offset);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.clip = visible;
    context.selections = SelectionPieces(visible);
    document()->documentLayout()->draw(&painter, context);
    DrawSelectedFormulas(painter, visible);
}

QPalette::ColorGroup ReportView::SelectionGroup() const {
    return hasFocus() ? QPalette::Active : QPalette::Inactive;
}

// Qt marks a selected paragraph's end with a band a quarter of its last
// line's height wide: beside a picture, a band some 120 px wide past the
// picture's edge. The selection leaves the end of such a paragraph out.
QList<QAbstractTextDocumentLayout::Selection> ReportView::SelectionPieces(
    const QRectF& visible) const {
    QList<QAbstractTextDocumentLayout::Selection> pieces;
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection()) return pieces;
    const int end = selection.selectionEnd();
    QTextCharFormat format;
    format.setBackground(palette().brush(SelectionGroup(), QPalette::Highlight));
    format.setForeground(palette().brush(SelectionGroup(), QPalette::HighlightedText));
    const auto add = [&](int from, int to) {
        if (from >= to) return;
        QTextCursor piece(document());
        piece.setPosition(from);
        piece.setPosition(to, QTextCursor::KeepAnchor);
        pieces.append({piece, format});
    };
    int from = selection.selectionStart();
    ForEachVisibleBlock(*document(), visible, [&](const QTextBlock& block) {
        const int paragraphEnd = block.position() + block.length() - 1;
        if (paragraphEnd < from || paragraphEnd >= end || !HoldsPicture(block)) return;
        add(from, paragraphEnd);
        from = paragraphEnd + 1;
    });
    add(from, end);
    return pieces;
}

// Qt draws a selected object and then lays the highlight over it half
// transparent, which leaves a formula pale grey on blue. Each selected
// formula is drawn again on the highlight, in the highlighted text's
// colour like the selected text around it.
void ReportView::DrawSelectedFormulas(QPainter& painter, const QRectF& visible) const {
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection()) return;
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const QBrush highlight = palette().brush(SelectionGroup(), QPalette::Highlight);
    QAbstractTextDocumentLayout::PaintContext ink;
    ink.palette = palette();
    ink.palette.setColor(QPalette::Text,
                         palette().color(SelectionGroup(), QPalette::HighlightedText));
    ForEachVisibleBlock(*document(), visible, [&](const QTextBlock& block) {
        const QTextLayout* lines = block.layout();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().objectType() != FormulaObject::kObjectType) continue;
            const int last = std::min(end, fragment.position() + fragment.length());
            for (int position = std::max(start, fragment.position()); position < last; ++position) {
                const int at = position - block.position();
                const QTextLine line = lines->lineForTextPosition(at);
                if (!line.isValid()) continue;
                const double left = line.cursorToX(at);
                const double right = line.cursorToX(at + 1);
                const QRectF cell = QRectF(lines->position() + QPointF(left, line.y()),
                                           QSizeF(right - left, line.height())) &
                                    visible;
                if (cell.isEmpty()) continue;
                painter.save();
                painter.setClipRect(cell);
                painter.fillRect(cell, highlight);
                ink.clip = cell;
                layout->draw(&painter, ink);
                painter.restore();
            }
        }
    });
}

}  // namespace zelkor
