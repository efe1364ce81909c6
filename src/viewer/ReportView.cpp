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
// SelectionIn.
void ReportView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QPointF offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-offset);
    const QRectF visible = QRectF(event->rect()).translated(offset);
    const SelectionDrawing selection = SelectionIn(visible);
    const QBrush highlight = palette().brush(SelectionGroup(), QPalette::Highlight);
    for (const QRectF& cell : selection.formulaCells) painter.fillRect(cell, highlight);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.clip = visible;
    context.selections = selection.pieces;
    document()->documentLayout()->draw(&painter, context);
}

QPalette::ColorGroup ReportView::SelectionGroup() const {
    return hasFocus() ? QPalette::Active : QPalette::Inactive;
}

// Qt draws a selected object and then lays the highlight over it half
// transparent, which leaves a formula pale grey on blue; so a selected
// formula is a piece of its own, in the highlighted text's colour without a
// background, drawn once by the layout on the highlight filled beforehand.
// Qt also marks a selected paragraph's end with a band a quarter of its
// last line's height wide: beside a picture, a band some 120 px wide past
// the picture's edge. The selection leaves the end of such a paragraph out.
// Only the paragraphs in `visible` are looked into, so a repaint's work
// grows with what it shows, not with what is selected.
ReportView::SelectionDrawing ReportView::SelectionIn(const QRectF& visible) const {
    SelectionDrawing drawing;
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection()) return drawing;
    const int end = selection.selectionEnd();
    QTextCharFormat highlighted;
    highlighted.setBackground(palette().brush(SelectionGroup(), QPalette::Highlight));
    highlighted.setForeground(palette().brush(SelectionGroup(), QPalette::HighlightedText));
    QTextCharFormat ink;
    ink.setForeground(palette().brush(SelectionGroup(), QPalette::HighlightedText));
    QList<QAbstractTextDocumentLayout::Selection> text;
    const auto add = [this](QList<QAbstractTextDocumentLayout::Selection>& pieces, int from, int to,
                            const QTextCharFormat& format) {
        if (from >= to) return;
        QTextCursor piece(document());
        piece.setPosition(from);
        piece.setPosition(to, QTextCursor::KeepAnchor);
        pieces.append({piece, format});
    };
    int from = selection.selectionStart();
    int formulasStart = from;  // the formulas side by side found last
    int formulasEnd = from;
    ForEachVisibleBlock(*document(), visible, [&](const QTextBlock& block) {
        const int paragraphEnd = block.position() + block.length() - 1;
        if (paragraphEnd < from || block.position() >= end) return;
        const QTextLayout* lines = block.layout();
        bool picture = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            picture = picture || fragment.charFormat().isImageFormat();
            if (fragment.charFormat().objectType() != FormulaObject::kObjectType) continue;
            const int first = std::max(from, fragment.position());
            const int last = std::min(end, fragment.position() + fragment.length());
            if (first >= last) continue;
            // The layout draws every object of a line for a piece that
            // starts before the line's paragraph: a piece of text with a
            // formula after it starts in the formula's paragraph.
            if (from < block.position()) {
                add(text, from, block.position(), highlighted);
                from = block.position();
            }
            add(text, from, first, highlighted);
            // Formulas side by side are one piece.
            if (from == first && formulasEnd == first) {
                formulasEnd = last;
            } else {
                add(drawing.pieces, formulasStart, formulasEnd, ink);
                formulasStart = first;
                formulasEnd = last;
            }
            from = last;
            // Where the layout draws the selection of each of them.
            for (int position = first; position < last; ++position) {
                const int at = position - block.position();
                const QTextLine line = lines->lineForTextPosition(at);
                if (!line.isValid()) continue;
                const double left = line.cursorToX(at);
                const double right = line.cursorToX(at + 1);
                drawing.formulaCells.append(QRectF(lines->position() + QPointF(left, line.y()),
                                                   QSizeF(right - left, line.height())));
            }
        }
        if (picture && paragraphEnd >= from && paragraphEnd < end) {
            add(text, from, paragraphEnd, highlighted);
            from = paragraphEnd + 1;
        }
    });
    add(text, from, end, highlighted);
    add(drawing.pieces, formulasStart, formulasEnd, ink);
    // The formulas first: the layout skips a piece without a background
    // whose place an earlier piece with text already took.
    drawing.pieces.append(text);
    return drawing;
}

}  // namespace zelkor
