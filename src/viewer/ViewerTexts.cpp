/*
 * Supplies every string the viewer shows, as one filled ViewerTexts for a language, and turns a
 * budget limit into the phrase that completes the "too complex" message. For builds the whole set
 * by value, Spanish in its own branch and English for any other language. BudgetLimitText reads
 * members of the object it is called on, so it needs a set already filled by For. In the messages,
 * %1 is the file's path; tooComplex also takes %2, the phrase from BudgetLimitText.
 */
#include "viewer/ViewerTexts.h"

namespace zelkor {

// Chooses the phrase for `limit` through a pointer to the member, so the switch only selects, then
// fills that phrase's one placeholder with `allowed`. For example, BudgetLimit::Formulas with 40
// in English gives "more than 40 formulas", which ReportWindow passes as the second argument of
// tooComplex.
QString ViewerTexts::BudgetLimitText(BudgetLimit limit, int allowed) const {
    const QString* text = nullptr;
    switch (limit) {
        case BudgetLimit::Lines:
            text = &moreLines;
            break;
        case BudgetLimit::LineItems:
            text = &lineOfMoreItems;
            break;
        case BudgetLimit::Items:
            text = &moreItems;
            break;
        case BudgetLimit::Characters:
            text = &moreCharacters;
            break;
        case BudgetLimit::Formulas:
            text = &moreFormulas;
            break;
        case BudgetLimit::FormulaItems:
            text = &formulaOfMoreItems;
            break;
        case BudgetLimit::RunCharacters:
            text = &longerRun;
            break;
        case BudgetLimit::WordCharacters:
            text = &longerWord;
            break;
        case BudgetLimit::PictureFiles:
            text = &morePictureFiles;
            break;
        case BudgetLimit::Pictures:
            text = &morePictures;
            break;
    }
    // arg replaces %1, the only placeholder in each of these phrases.
    return text->arg(allowed);
}

// Both branches assign the same members, so a new text must be added to each. A language with no
// branch of its own gets the English texts.
ViewerTexts ViewerTexts::For(Language language) {
    ViewerTexts texts;
    if (language == Language::Spanish) {
        texts.windowTitle = QStringLiteral("Zelkor - informe");
        // Exactly four titles, in section order. ReportWindow adds one list row for each, and
        // FollowScroll does nothing unless the list holds four rows. Row `index` stands for the
        // section marked by ReportLayout::SectionAnchor(index).
        texts.sectionTitles = {QStringLiteral("Enunciado"), QStringLiteral("Respuestas"),
                               QStringLiteral("Resolución breve"),
                               QStringLiteral("Resolución detallada")};
        // The "&" marks the letter Qt underlines and binds to Alt for the menu or action.
        texts.fileMenu = QStringLiteral("&Archivo");
        texts.viewMenu = QStringLiteral("&Ver");
        texts.exportPdf = QStringLiteral("Exportar a &PDF...");
        texts.print = QStringLiteral("&Imprimir...");
        texts.close = QStringLiteral("&Cerrar");
        texts.zoomIn = QStringLiteral("&Ampliar");
        texts.zoomOut = QStringLiteral("&Reducir");
        texts.normalSize = QStringLiteral("Tamaño &normal");
        // The layout writes this note into the report itself. It is taken from the texts of the
        // report's language, not the window's, so it is printed and exported in that language.
        texts.missingPicture = QStringLiteral("Imagen no disponible");
        texts.pdfDialogTitle = QStringLiteral("Exportar el informe a PDF");
        texts.pdfFilter = QStringLiteral("Documentos PDF (*.pdf)");
        texts.errorTitle = QStringLiteral("Zelkor - informe");
        texts.usage = QStringLiteral(
            "Abra el visor con la ruta de un informe de Zelkor (.lmq) como único "
            "argumento.");
        texts.fileMissing = QStringLiteral("No existe el archivo del informe:\n%1");
        texts.notRegularFile = QStringLiteral("La ruta no es un archivo normal:\n%1");
        texts.fileTooLarge =
            QStringLiteral("El archivo es demasiado grande para ser un informe:\n%1");
        texts.fileUnreadable = QStringLiteral("No se puede leer el archivo del informe:\n%1");
        texts.notADocument = QStringLiteral("El archivo no es un informe de Zelkor:\n%1");
        // QString::arg with two strings fills the placeholders by number, not by position in the
        // text. The path therefore lands on the last line and the limit phrase after "con", as in
        // "…, con más de 40 fórmulas:\n" followed by the path.
        texts.tooComplex =
            QStringLiteral("El informe es demasiado complejo para mostrarlo, con %2:\n%1");
        texts.moreLines = QStringLiteral("más de %1 líneas");
        texts.lineOfMoreItems = QStringLiteral("una línea de más de %1 elementos");
        texts.moreItems = QStringLiteral("más de %1 elementos");
        texts.moreCharacters = QStringLiteral("más de %1 caracteres");
        texts.moreFormulas = QStringLiteral("más de %1 fórmulas");
        texts.formulaOfMoreItems = QStringLiteral("una fórmula de más de %1 elementos");
        texts.longerRun = QStringLiteral("un exponente o subíndice de más de %1 caracteres");
        texts.longerWord = QStringLiteral("una palabra de más de %1 caracteres");
        texts.morePictureFiles = QStringLiteral("más de %1 archivos de imagen");
        texts.morePictures = QStringLiteral("más de %1 imágenes");
        texts.pdfNotWritten = QStringLiteral("No se ha podido escribir el PDF:\n%1");
        texts.printFailed = QStringLiteral("No se ha podido imprimir el informe.");
        // Only a file name: AskAndExportPdf puts it in the home folder.
        texts.pdfSuggestedName = QStringLiteral("Informe McCabe-Thiele.pdf");
        return texts;
    }
    // English, the default set of texts.
    texts.windowTitle = QStringLiteral("Zelkor - report");
    texts.sectionTitles = {QStringLiteral("Statement"), QStringLiteral("Answers"),
                           QStringLiteral("Short solution"), QStringLiteral("Detailed solution")};
    texts.fileMenu = QStringLiteral("&File");
    texts.viewMenu = QStringLiteral("&View");
    texts.exportPdf = QStringLiteral("Export to &PDF...");
    texts.print = QStringLiteral("&Print...");
    texts.close = QStringLiteral("&Close");
    texts.zoomIn = QStringLiteral("Zoom &in");
    texts.zoomOut = QStringLiteral("Zoom &out");
    texts.normalSize = QStringLiteral("&Normal size");
    texts.missingPicture = QStringLiteral("Picture not available");
    texts.pdfDialogTitle = QStringLiteral("Export the report to PDF");
    texts.pdfFilter = QStringLiteral("PDF documents (*.pdf)");
    texts.errorTitle = QStringLiteral("Zelkor - report");
    texts.usage = QStringLiteral(
        "Start the viewer with the path of a Zelkor report (.lmq) as its one "
        "argument.");
    texts.fileMissing = QStringLiteral("The report file does not exist:\n%1");
    texts.notRegularFile = QStringLiteral("The path does not name a regular file:\n%1");
    texts.fileTooLarge = QStringLiteral("The file is too large to be a report:\n%1");
    texts.fileUnreadable = QStringLiteral("The report file cannot be read:\n%1");
    texts.notADocument = QStringLiteral("The file is not a Zelkor report:\n%1");
    // Same placeholder order as the Spanish text: the limit phrase, %2, comes before the path, %1.
    texts.tooComplex = QStringLiteral("The report is too complex to show, with %2:\n%1");
    texts.moreLines = QStringLiteral("more than %1 lines");
    texts.lineOfMoreItems = QStringLiteral("a line of more than %1 items");
    texts.moreItems = QStringLiteral("more than %1 items");
    texts.moreCharacters = QStringLiteral("more than %1 characters");
    texts.moreFormulas = QStringLiteral("more than %1 formulas");
    texts.formulaOfMoreItems = QStringLiteral("a formula of more than %1 items");
    texts.longerRun = QStringLiteral("an exponent or subscript of more than %1 characters");
    texts.longerWord = QStringLiteral("a word of more than %1 characters");
    texts.morePictureFiles = QStringLiteral("more than %1 picture files");
    texts.morePictures = QStringLiteral("more than %1 pictures");
    texts.pdfNotWritten = QStringLiteral("The PDF could not be written:\n%1");
    texts.printFailed = QStringLiteral("The report could not be printed.");
    // The suggested file name already ends in ".pdf". AskAndExportPdf adds that extension only
    // when the chosen name has none.
    texts.pdfSuggestedName = QStringLiteral("McCabe-Thiele report.pdf");
    return texts;
}

}  // namespace zelkor
