// The texts of the printout and the rules of a print job that need no
// printer: the plain-text report of page 1, the line loop both pages print
// with, the paper-size check and the order of the pages over the copies.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Calculation.h"
#include "core/Language.h"

namespace zelkor {

// What the page-1 report reads from the main window: the box texts as they
// stand (untrimmed unless the report trims them) and the kept results.
struct PrintReportInputs {
    Language language = Language::English;  // Spanish texts for Spanish, English otherwise
    std::string decimalSymbol = ".";        // SimboloDecimal, for the plate count at E = 1
    std::string moreVolatileName;           // Text16
    std::string lessVolatileName;           // Text17
    CalculationInputs boxes;                // Text1 to Text6 and Text15
    ResultTexts results;                    // Text7 to Text14
    double platesAtUnitEfficiency = 0;  // platesAtFullEfficiency: stages with the reboiler at E = 1
    bool tableMode = false;             // ModoTabla
    int lastTableRow = -1;              // lastRow: last row of the accepted table
    std::string equilibriumTable;       // equilibriumTableText: the x-y table, CR LF lines
};

// The page-1 report text (TextoImpresion): CR LF after every line and one
// more CR LF at the end. The title and the plate list are not part of it.
std::string PrintedReportText(const PrintReportInputs& inputs);  // Informe

// The lines a page prints from `text`, top to bottom: every piece before a
// CR LF, in order, empty ones included (they keep their 4 mm). Stops at the
// first piece without a CR LF after it, or when what is left is empty or only
// blanks; that rest is not printed.
std::vector<std::string> PrintedLines(std::string_view text);

// Title of page 1.
std::string PrintTitle(Language language);
// Heading over the plate list of page 2.
std::string PlateListHeading(Language language);
// Text of the message box that refuses a too small printable area.
std::string PaperTooSmallMessage(Language language);
// Text of the message box that refuses a number of copies at Print.
std::string InvalidCopiesMessage(Language language);
// Text of the message box that says the printer failed on the job.
std::string PrintFailedMessage(Language language);

// Smallest printable area the pages fit on, millimetres.
inline constexpr double kMinimumPrintableWidth = 190;
inline constexpr double kMinimumPrintableHeight = 260;

// The printable area (millimetres) takes the pages: at least 190 wide and
// 260 high.
bool PaperLargeEnough(double printableWidth, double printableHeight);

// The copies the print dialog accepts.
inline constexpr int kMinimumCopies = 1;
inline constexpr int kMaximumCopies = 1999;

// The page numbers (1 or 2) of a job of `copies` copies, in printing order:
// collated 1, 2, 1, 2, ...; not collated every page 1, then every page 2.
// Empty when `copies` is below 1.
std::vector<int> PageOrder(int copies, bool collate);

// The whole number a text stands for: NumberValue of the text rounded to the
// nearest whole number, halves to even. None when the text's number is beyond
// the range of a double or of a 32-bit whole number.
std::optional<int> WholeNumberOf(std::string_view text);

}  // namespace zelkor
