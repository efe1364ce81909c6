// The worked-solution report: the problem on the screen written up as a
// solved exercise (statement, answers, short and detailed solution) in the
// report mark-up that the viewer lays out, and the .lmq document that holds
// the four texts. Qt-free; the main window fills ReportInputs from its boxes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Calculation.h"
#include "core/Language.h"

namespace zelkor {

// Everything the report reads from the main window, as it stands there.
struct ReportInputs {
    Language language = Language::English;  // Idioma: only Spanish and English have a report
    std::string decimalSymbol = ".";        // SimboloDecimal, "," or "."
    bool calculationErrorShowing = false;   // LblERROR visible: no report at all

    std::string moreVolatileName;  // Text16, as typed
    std::string lessVolatileName;  // Text17, as typed
    CalculationInputs boxes;       // Text1 to Text6 and Text15, as typed
    std::string thermalState;      // Label1(15): the feed's thermal state in the language
    ResultTexts results;           // Text7 to Text14, in the user's decimal symbol

    std::string equilibriumTableMarkup;  // equilibriumTableMarkup
    std::string plateTableMarkup;        // plateTableMarkup
    double platesAtEfficiencyOne = 0;  // platesAtFullEfficiency: stages with the reboiler at E = 1
    double minimumRefluxSlope = 0;     // minimumRefluxSlope = Rmin / (Rmin + 1)

    bool tableMode = false;  // ModoTabla: equilibrium from the x-y table
    int lastTableRow = -1;   // lastRow: last row of the accepted table, -1 when none

    std::string pictureFileName;  // bare file name of the diagram JPEG next to the document
};

// The four texts of the report, in the report mark-up (UTF-8).
struct ReportTexts {
    std::string statement;         // ENUN
    std::string answers;           // SOLU
    std::string shortSolution;     // RESOL1
    std::string detailedSolution;  // RESOL2
};

// The report in the language of `inputs`; std::nullopt while the calculation
// error is showing or for a language without a report (German, Other).
std::optional<ReportTexts> BuildReportTexts(const ReportInputs& inputs);

// The .lmq document: the "#DEC(" block with `decimalSymbol`, then the four
// blocks, two CR LF after each block but the last, converted to Windows-1252.
std::string ReportDocumentBytes(const ReportTexts& texts, std::string_view decimalSymbol);

// BuildReportTexts and ReportDocumentBytes in one step.
std::optional<std::string> BuildReportDocument(const ReportInputs& inputs);

// ReportInputs after the report's own run of the calculation: results and
// report tables from `outcome`, the thermal-state text computed from q, and
// the error counted as showing whenever that run did not complete (its
// result boxes would be stale or empty). `settings` gives the language, the
// decimal symbol and the table mode the run used.
ReportInputs ReportInputsFromCalculation(const CalculationOutcome& outcome,
                                         const CalculationInputs& boxes,
                                         const CalculationSettings& settings,
                                         std::string moreVolatileName, std::string lessVolatileName,
                                         int lastTableRow, std::string pictureFileName);

// The six-digit number of a report file name for a random fraction r in
// [0, 1): the whole part of 100000 r + 100000, so 100000 to 199999. r is
// clamped to that range, so a fraction that rounds up still gives six digits.
int ReportFileNumber(double r);

// "mcth_temp" + number + ".jpg": the diagram picture the document names.
std::string ReportPictureFileName(int number);

// "restemp" + number + ".lmq": the report document.
std::string ReportDocumentFileName(int number);

// What stands at the name of the report's folder temp/ instead of a folder.
enum class ReportFolderProblem {
    Link,           // a symbolic link, whatever it points to
    NotADirectory,  // a plain file, a device or a pipe
};

// The message that ends a report whose folder is not a real folder: the text
// in `language` (English for a language without texts of its own), CR LF,
// the folder's full path.
std::string ReportFolderMessage(ReportFolderProblem problem, std::string_view path,
                                Language language);

}  // namespace zelkor
