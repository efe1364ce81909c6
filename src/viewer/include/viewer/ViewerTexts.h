// The viewer's own texts in the two languages of the interface and the
// reports: window and menu captions, section titles and messages.
#pragma once

#include <QString>
#include <array>

#include "core/Language.h"
#include "core/ReportMarkup.h"

namespace zelkor {

struct ViewerTexts {
    QString windowTitle;
    // Titles of the statement, the answers, the short and the detailed
    // solution, in document order.
    std::array<QString, 4> sectionTitles;
    QString fileMenu;
    QString viewMenu;
    QString exportPdf;
    QString print;
    QString close;
    QString zoomIn;
    QString zoomOut;
    QString normalSize;
    QString missingPicture;  // shown with the name in place of a picture it cannot show
    QString pdfDialogTitle;
    QString pdfFilter;
    QString errorTitle;
    QString usage;
    QString fileMissing;  // each %1 is the path
    QString notRegularFile;
    QString fileTooLarge;
    QString fileUnreadable;
    QString notADocument;
    QString tooComplex;  // %1 is the path, %2 the limit passed (one of the texts below)
    // The limits of a too complex report; each %1 is the limit's number.
    QString moreLines;
    QString lineOfMoreItems;
    QString moreItems;
    QString moreCharacters;
    QString moreFormulas;
    QString formulaOfMoreItems;
    QString longerRun;   // an exponent or a subscript run
    QString longerWord;  // characters with no place to break the line between them
    QString morePictureFiles;
    QString morePictures;
    QString pdfNotWritten;
    QString printFailed;
    QString pdfSuggestedName;  // the export's file name the save dialog suggests

    // The text of budget limit `limit` with its number `allowed`.
    QString BudgetLimitText(BudgetLimit limit, int allowed) const;

    // Spanish texts for Language::Spanish, English ones for every other.
    static ViewerTexts For(Language language);
};

}  // namespace zelkor
