// The read-only view of the laid-out report: text selects with the mouse
// (and all of it with the keyboard) and copies as ReportLayout gives it,
// with no text cursor shown (there is nothing to type). Ctrl+Home and
// Ctrl+End go to the report's start and end. A selection is drawn in the
// highlight's colours, formulas too, each once, and beside a picture it
// ends at the picture's edge; a repaint costs what is visible, however much
// is selected.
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
    // The selection as drawn in `visible` (document coordinates).
    struct SelectionDrawing {
        // Pieces of the selection for the document's layout: first, in each
        // paragraph in `visible`, the span of its formulas, in the
        // highlighted text's colour alone; then the rest on the highlight,
        // without the end of a paragraph with a picture.
        QList<QAbstractTextDocumentLayout::Selection> pieces;
        QList<QRectF> formulaCells;  // the spans' lines, filled with the highlight first
    };
    SelectionDrawing SelectionIn(const QRectF& visible) const;
    QPalette::ColorGroup SelectionGroup() const;
};

}  // namespace zelkor
