// The read-only view of the laid-out report: text selects with the mouse
// (and all of it with the keyboard) and copies as ReportLayout gives it,
// with no text cursor shown (there is nothing to type). Ctrl+Home and
// Ctrl+End go to the report's start and end. A selection is drawn in the
// highlight's colours, formulas too, and beside a picture it ends at the
// picture's edge.
#pragma once

#include <QAbstractTextDocumentLayout>
#include <QList>
#include <QTextEdit>

namespace zelkor {

class ReportView : public QTextEdit {
    Q_OBJECT

  public:
    explicit ReportView(QWidget* parent = nullptr);

  protected:
    QMimeData* createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // The selection as drawn in `visible` (document coordinates), in pieces
    // that leave out the end of every paragraph with a picture.
    QList<QAbstractTextDocumentLayout::Selection> SelectionPieces(const QRectF& visible) const;
    // Draws the selected formulas in `visible` again, in the highlighted
    // text's colour on the highlight.
    void DrawSelectedFormulas(QPainter& painter, const QRectF& visible) const;
    QPalette::ColorGroup SelectionGroup() const;
};

}  // namespace zelkor
