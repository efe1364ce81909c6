#include "viewer/ReportView.h"

#include <QMimeData>

#include "viewer/ReportLayout.h"

namespace zelkor {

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

}  // namespace zelkor
