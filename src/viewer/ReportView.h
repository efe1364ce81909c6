// The read-only view of the laid-out report: text selects with the mouse
// (and all of it with the keyboard) and copies as ReportLayout gives it,
// with no text cursor shown (there is nothing to type).
#pragma once

#include <QTextEdit>

namespace zelkor {

class ReportView : public QTextEdit {
    Q_OBJECT

  public:
    explicit ReportView(QWidget* parent = nullptr);

  protected:
    QMimeData* createMimeDataFromSelection() const override;
};

}  // namespace zelkor
