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
// transparent, which leaves a formula pale grey on blue. So in each
// paragraph the selection from its first formula to its last is a piece of
// its own, in the highlighted text's colour without a background, whose
// lines the view fills with the highlight before the layout draws: the
// layout draws each of those formulas once, in its selection pass, and
// leaves them out of the plain pass.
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
    ForEachVisibleBlock(*document(), visible, [&](const QTextBlock& block) {
        const int paragraphEnd = block.position() + block.length() - 1;
        if (paragraphEnd < from || block.position() >= end) return;
        bool picture = false;
        int formulasFrom = end;  // the selected formulas' span in the paragraph
        int formulasTo = from;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            picture = picture || fragment.charFormat().isImageFormat();
            if (fragment.charFormat().objectType() != FormulaObject::kObjectType) continue;
            const int first = std::max(from, fragment.position());
            const int last = std::min(end, fragment.position() + fragment.length());
            if (first >= last) continue;
            formulasFrom = std::min(formulasFrom, first);
            formulasTo = std::max(formulasTo, last);
        }
        if (formulasFrom < formulasTo) {
            // The layout draws every object of a line for a piece that
            // starts before the line's paragraph: the piece before the
            // formulas starts in their paragraph.
            if (from < block.position()) {
                add(text, from, block.position(), highlighted);
                from = block.position();
            }
            add(text, from, formulasFrom, highlighted);
            add(drawing.pieces, formulasFrom, formulasTo, ink);
            from = formulasTo;
            // Where the layout draws that piece: on each of its lines, from
            // its start or the line's to its end or the line's.
            const QTextLayout* lines = block.layout();
            const int spanEnd = formulasTo - block.position();
            for (int at = formulasFrom - block.position(); at < spanEnd;) {
                const QTextLine line = lines->lineForTextPosition(at);
                if (!line.isValid()) break;
                const int lineEnd = std::min(spanEnd, line.textStart() + line.textLength());
                const double left = line.cursorToX(at);
                const double right = line.cursorToX(lineEnd);
                drawing.formulaCells.append(QRectF(lines->position() + QPointF(left, line.y()),
                                                   QSizeF(right - left, line.height())));
                at = std::max(lineEnd, at + 1);
            }
        }
        if (picture && paragraphEnd >= from && paragraphEnd < end) {
            add(text, from, paragraphEnd, highlighted);
            from = paragraphEnd + 1;
        }
    });
    add(text, from, end, highlighted);
    // The formulas first: the layout skips a piece without a background
    // whose place an earlier piece with text already took.
    drawing.pieces.append(text);
    return drawing;
}

}  // namespace zelkor
