/*
 * Assembles the printed report of a distillation calculation as CR LF-terminated lines in Spanish
 * or English, and splits such text back into lines for printing. It also supplies the print job's
 * fixed title, heading and error messages, the paper-size check, the page order for copies, and
 * the parse of a typed whole number. PrintedReportText feeds a ReportWriter, which picks each
 * line's language once from the inputs. PrintedLines reads back exactly that line format.
 * PageOrder assumes every copy has two pages.
 */
#include "core/PrintedReport.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/NumberText.h"

namespace zelkor {

namespace {

// Closes every report line, and PrintedLines splits on this same pair, so a change here changes
// both sides.
constexpr std::string_view kLineEnd = "\r\n";

// Appends the report lines one by one, each closed by CR LF.
class ReportWriter {
  public:
    // The language is fixed for the writer's life; the reserve only avoids regrowth and does not
    // limit the text.
    explicit ReportWriter(bool spanish) : spanish_(spanish) { text_.reserve(2048); }

    // A line in the interface language, built from the given pieces.
    template <typename... Pieces>
    void Line(std::string_view spanish, std::string_view english, const Pieces&... pieces) {
        text_ += spanish_ ? spanish : english;
        (text_.append(pieces), ...);
        text_ += kLineEnd;
    }
    // A line that reads the same in both languages.
    void Same(std::string_view line) {
        text_ += line;
        text_ += kLineEnd;
    }
    void Blank() { text_ += kLineEnd; }
    // Text that brings its own line ends.
    void Raw(std::string_view text) { text_ += text; }

    // Moves the text out, leaving the writer's string valid but unspecified, so it is called once,
    // after the last line.
    std::string Take() { return std::move(text_); }

  private:
    bool spanish_;
    std::string text_;
};

}  // namespace

// Sections always come in this order. The names and the efficiency are trimmed once here, because
// they are tested for emptiness or compared as well as printed.
std::string PrintedReportText(const PrintReportInputs& in) {
    const bool spanish = in.language == Language::Spanish;
    const std::string_view nameA = TrimBlanks(in.moreVolatileName);
    const std::string_view nameB = TrimBlanks(in.lessVolatileName);
    const std::string_view efficiency = TrimBlanks(in.boxes.efficiency);
    const CalculationInputs& box = in.boxes;
    const ResultTexts& result = in.results;

    ReportWriter report(spanish);
    // Both trimmed names are needed; with either one blank, neither is shown and the generic
    // heading is used.
    if (!nameA.empty() && !nameB.empty()) {
        // The Spanish line keeps two blanks before "de": both pieces bring one.
        report.Line("Destilación de mezcla binaria ", "Distillation of a binary feed",
                    spanish ? std::string_view(" de ") : std::string_view(" of "), nameA, " - ",
                    nameB);
        report.Line("Fracciones molares referidas a ", "Mole fractions are the ", nameA,
                    spanish ? std::string_view(" (componente más volátil).")
                            : std::string_view(" (most volatile component)."));
    } else {
        report.Line("Destilación de mezcla binaria ", "Distillation of a binary feed");
        report.Line("Fracciones molares referidas al componente más volátil.",
                    "Mole fractions are the most volatile component.");
    }
    report.Blank();
    report.Line("Fracciones molares de las corrientes:", "Mole fractions:");
    // Labels padded to one length so that the "=" signs line up in the
    // fixed-pitch font.
    report.Line("Alimentación: Zf = ", "Feed:        Zf = ", box.feed);
    report.Line("Destilado:    Xd = ", "Distillate:  Xd = ", box.distillate);
    report.Line("Fondos:       Xb = ", "Bottoms:     Xb = ", box.bottoms);
    report.Blank();
    report.Line("Parámetro de estado térmico de la alimentación:",
                "Parameter of thermal state of feed:");
    report.Line("q= ", "q = ", box.q);
    report.Blank();
    report.Line("Relación de reflujo:", "Reflux ratio:");
    report.Line("R = L/D = ", "R = L/D = ", box.reflux);
    report.Blank();
    report.Line("Eficiencia global:", "Overall plate efficiency:");
    report.Line("E = ", "E = ", box.efficiency);
    report.Blank();
    report.Line("Equilibrio líquido vapor:", "VLE: Vapor-Liquid Equilibrium:");
    // In table mode with no rows (lastTableRow of zero or less), the VLE heading is followed
    // directly by the q-line section.
    if (!in.tableMode) {
        report.Line("Volatilidad relativa:", "Relative volatility:");
        report.Line("Alfa = ", "Alpha = ", box.alpha);
        report.Blank();
    } else if (in.lastTableRow > 0) {
        report.Raw(in.equilibriumTable);
        report.Blank();
    }
    report.Line("Recta q:", "q-Line:");
    // Result texts are printed as given in either language, so they must already be formatted for
    // the reader.
    report.Same(result.qLineEquation);
    report.Blank();
    report.Line("Recta operativa de enriquecimiento:", "Enriching operating line:");
    report.Same(result.enrichingLineEquation);
    report.Blank();
    report.Line("Recta operativa de agotamiento:", "Exhausting operating line:");
    report.Same(result.exhaustingLineEquation);
    report.Blank();
    report.Line("Punto de corte de la recta q y las rectas operativas:",
                "Intersection of q-line and the operating lines:");
    report.Same(result.qPoint);
    report.Blank();
    report.Line("Punto de corte de la recta q y la curva de equilibrio:",
                "Intersection of q-line and the VLE curve:");
    report.Same(result.pinchPoint);
    report.Blank();
    report.Line("Relación de reflujo mínima", "Minimum reflux ratio:");
    report.Line("Rmin = ", "Rmin = ", result.rmin);
    report.Blank();
    report.Line("Número del plato de entrada de la alimentación (eficiencia de ",
                "Number of the feed plate (for overall plate efficiency = ", efficiency, "):");
    report.Line("NF = ", "NF = ", TrimBlanks(result.feedPlate),
                spanish ? std::string_view(" (contando desde arriba)")
                        : std::string_view(" (counting from the top)"));
    report.Blank();
    const std::string_view withReboiler = spanish ? std::string_view(" (contando el rehervidor)")
                                                  : std::string_view(" (with reboiler)");
    report.Line("Número TOTAL de platos teóricos (eficiencia de 1):",
                "Number of Theoretical Plates (for overall plate efficiency = 1):");
    // Unlike the result texts, this count is formatted here with the report's decimal symbol.
    report.Line("NPT = ", "NPT = ", DisplayNumber(in.platesAtUnitEfficiency, 5, in.decimalSymbol),
                withReboiler);
    report.Blank();
    // A comparison of texts: "1.0" keeps the second count.
    if (efficiency != "1") {
        report.Line("Número TOTAL de platos teóricos (eficiencia de ",
                    "Number of Theoretical Plates (for overall plate efficiency = ", efficiency,
                    "):");
        report.Line("NPT = ", "NPT = ", TrimBlanks(result.plateCount), withReboiler);
        report.Blank();
    }
    // The report always ends with at least two line ends in a row; PrintedLines stops before
    // trailing blank text.
    report.Blank();
    return report.Take();
}

// Text after the last CR LF is dropped, and text with no CR LF gives no lines. Example: "A\r\nB"
// gives only "A".
std::vector<std::string> PrintedLines(std::string_view text) {
    std::vector<std::string> lines;
    while (true) {
        const std::size_t end = text.find(kLineEnd);
        if (end == std::string_view::npos) break;
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + kLineEnd.size());
        // Ends the loop once the rest is empty after TrimBlanks, which also covers reaching the
        // end of the text.
        if (TrimBlanks(text).empty()) break;
    }
    return lines;
}

// Every language other than Spanish gets the English text, here and in the message functions
// below.
std::string PrintTitle(Language language) {
    return language == Language::Spanish ? "Número de platos teóricos por el método McCabe-Thiele"
                                         : "Number of Theoretical Plates by McCabe-Thiele method";
}

std::string PlateListHeading(Language language) {
    return language == Language::Spanish ? "Composición de los platos teóricos (de arriba a abajo):"
                                         : "Theoretical stages. From top to bottom:";
}

std::string PaperTooSmallMessage(Language language) {
    return language == Language::Spanish
               ? "ERROR: El tamaño del papel de la impresora es demasiado pequeño."
               : "ERROR: Paper size too small.";
}

std::string InvalidCopiesMessage(Language language) {
    return language == Language::Spanish ? "El número de copias no es válido. Máximo 1999 copias."
                                         : "The number of copies isn't valid. Max. 1999 copies.";
}

std::string PrintFailedMessage(Language language) {
    return language == Language::Spanish ? "ERROR: No se pudo imprimir."
                                         : "ERROR: Unable to print.";
}

// Both sizes must reach their minimums, and equal counts as large enough; the units are those of
// the two constants.
bool PaperLargeEnough(double printableWidth, double printableHeight) {
    return printableWidth >= kMinimumPrintableWidth && printableHeight >= kMinimumPrintableHeight;
}

// Example: 2 copies collated give 1,2,1,2, and uncollated give 1,1,2,2. A count below 1 gives an
// empty order, and the reserve is exactly the final size.
std::vector<int> PageOrder(int copies, bool collate) {
    std::vector<int> order;
    if (copies < 1) return order;
    order.reserve(2 * static_cast<std::size_t>(copies));
    // Collated: every copy prints its two pages in turn; otherwise one pass
    // prints each page `copies` times.
    const int passes = collate ? copies : 1;
    const int repeats = collate ? 1 : copies;
    for (int pass = 0; pass < passes; ++pass) {
        for (const int page : {1, 2}) {
            for (int repeat = 0; repeat < repeats; ++repeat) order.push_back(page);
        }
    }
    return order;
}

std::optional<int> WholeNumberOf(std::string_view text) {
    const std::optional<double> value = NumberValue(text);
    if (!value) return std::nullopt;
    // Halves go to the even neighbour: 2.5 gives 2, and 3.5 gives 4. Negative values are kept.
    const double whole = RoundHalfToEven(*value);
    // The negated test also rejects NaN, because every comparison with it is false.
    if (!(whole >= std::numeric_limits<std::int32_t>::min() &&
          whole <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<int>(whole);
}

}  // namespace zelkor
