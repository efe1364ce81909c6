// Lays a worked-solution document out as a QTextDocument: the four texts as
// titled sections, bold and italic runs, one-character subscripts, column
// stops as tab stops (a line with them is never wrapped), exponents as
// powers of ten, fractions and equation systems as formula objects inside
// their line (FormulaObject) and pictures at their size in millimetres. The
// document is built through QTextCursor, never from HTML, so no text of the
// report is ever read as markup. It lays out documents read within the
// ReportBudget, whose limits bound its work.
#pragma once

#include <QImage>
#include <QString>
#include <map>
#include <memory>
#include <string>

#include "core/ReportMarkup.h"
#include "viewer/ViewerTexts.h"

class QPagedPaintDevice;
class QTextCursor;
class QTextDocument;

namespace zelkor {

class PictureFolder;

class ReportLayout {
  public:
    // The screen gets pictures scaled to their shown size; printing and PDF
    // get them whole, so they stay sharp at the printer's resolution.
    enum class Target { Screen, Printer };

    // Size (points) of the report's text at zoom 1.
    static constexpr double kTextPointSize = 12.0;

    // Reads every picture the document names, once, from `pictures`.
    ReportLayout(ReportDocument document, const PictureFolder& pictures, ViewerTexts texts);

    // A new document of the report at `zoom` (1 is the report's own size:
    // text at kTextPointSize, pictures at their millimetres).
    std::unique_ptr<QTextDocument> Build(double zoom, Target target) const;

    // A new document of the report for QTextDocument::print on `device`:
    // at zoom 1 where every line fits the page's text width, else scaled
    // down until the widest line (a row of a table) does, down to
    // kMinimumPrintZoom. A table of columns that one page holds starts on
    // a new page where it would be split.
    std::unique_ptr<QTextDocument> BuildForPrinting(QPagedPaintDevice& device) const;
    static constexpr double kMinimumPrintZoom = 0.25;

    // Anchor name of section `index` (0 statement to 3 detailed solution).
    static QString SectionAnchor(int index);

    // The text of `selection` in a document this class built, as copying
    // gives it: a formula on one line ("(a)/(b)", "{a; b}"), pictures left out.
    static QString CopyText(const QTextCursor& selection);

  private:
    // Shared with the formula objects of every document built from it.
    std::shared_ptr<const ReportDocument> document_;
    ViewerTexts texts_;
    std::map<std::string, QImage> pictures_;  // by name; null when it cannot be shown
};

}  // namespace zelkor
