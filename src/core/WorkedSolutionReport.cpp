/*
 * Builds the worked-solution report of a McCabe-Thiele run as mark-up text and then as a
 * Windows-1252 document. ReportInputsFromCalculation gathers one run's outcome, input boxes and
 * settings into ReportInputs. BuildReportTexts then picks the phrase table for the language and
 * rewrites the result texts into mark-up, with italic variable names and "&." for the decimal
 * symbol. It lays out eleven sections that feed both the short and the detailed solution, plus a
 * statement and an answers block. ReportDocumentBytes wraps those four texts in delimited blocks.
 * The remaining helpers derive the paired picture and document file names from one six-digit
 * number and word folder errors.
 */
#include "core/WorkedSolutionReport.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/NumberText.h"
#include "core/SliderMath.h"
#include "core/VleFile.h"
#include "core/Windows1252.h"

namespace zelkor {

namespace {

// The one place the report formats a number itself (the minimum-reflux slope
// and the plates at efficiency 1): five significant digits in the mark-up.
std::string MarkupNumber(double value) { return MarkupDisplayNumber(value, 5); }

// Replaces every occurrence from left to right; an empty pattern returns at once, because find("")
// would match at every position.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    // Searching resumes after the inserted text, so a replacement that contains the pattern is not
    // matched again. Example: in "y = 0.5x", "x" at 7 becomes "&+Ix&-I" and the next search starts
    // at 7 + 7 = 14, past the new x.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The text with the user's decimal symbol written as the mark-up's "&.".
std::string PlaceholderForm(std::string text, std::string_view decimalSymbol) {
    // Every occurrence of the symbol is rewritten. With "," as the symbol, "0,75" becomes "0&75"
    // preceded by the placeholder, that is "0&.75".
    ReplaceAll(text, decimalSymbol, "&.");
    return text;
}

// A result text with its variable names set in italics, then in placeholder form.
std::string RewriteResult(std::string text, std::string_view xName, std::string_view xMarkup,
                          std::string_view yName, std::string_view yMarkup,
                          std::string_view decimalSymbol) {
    // The variable names are rewritten before the decimal symbol, and x before y. None of the
    // inserted mark-up contains the later names, so nothing is rewritten twice.
    ReplaceAll(text, xName, xMarkup);
    ReplaceAll(text, yName, yMarkup);
    return PlaceholderForm(std::move(text), decimalSymbol);
}

// Line equations name their variables plain x and y. With "." as the decimal symbol, "y = 0.75x +
// 0.2125" becomes "&+Iy&-I = 0&.75&+Ix&-I + 0&.2125".
std::string RewriteLine(std::string text, std::string_view decimalSymbol) {
    return RewriteResult(std::move(text), "x", "&+Ix&-I", "y", "&+Iy&-I", decimalSymbol);
}

// The fixed pieces of one language. Pieces that embed a value are split
// around it: `...Before` + value + `...After`.
struct Phrases {
    // Statement.
    std::string_view title;
    // Starts the statement's second sentence; either the names pieces or noNames follows directly
    // on the same line.
    std::string_view distillation;
    std::string_view namesOf;         // + more volatile + " - " + less volatile + "&LF"
    std::string_view namesFractions;  // + more volatile + namesFractionsAfter
    std::string_view namesFractionsAfter;
    // Used when either component name is blank after trimming; its leading ". " closes the
    // distillation sentence.
    std::string_view noNames;
    std::string_view moleFractions;
    std::string_view feed;
    std::string_view distillate;
    std::string_view bottoms;
    std::string_view thermalStateHeading;
    std::string_view refluxHeading;
    std::string_view efficiencyHeading;
    std::string_view questions;
    std::string_view equilibriumHeading;
    std::string_view relativeVolatility;
    std::string_view volatilityFormulaLead;  // opens the line after the alpha value

    // Section 1: q-line.
    std::string_view qLineHeading;
    std::string_view qLineIntroduction;
    std::string_view qLineSubstitution;
    // Section 2: enriching line.
    std::string_view enrichingHeading;
    std::string_view enrichingIntroduction;
    std::string_view enrichingSubstitution;
    // Section 3: q-point.
    std::string_view qPointHeading;
    std::string_view qPointIntroduction;
    std::string_view qPointSolution;
    // Section 4: exhausting line.
    std::string_view exhaustingHeading;
    std::string_view exhaustingExplanation;
    // Section 5: pinch point.
    std::string_view pinchHeading;
    // Section 6: minimum reflux.
    std::string_view minimumRefluxHeading;
    std::string_view minimumRefluxIntroduction;
    std::string_view minimumRefluxSlope;
    std::string_view minimumRefluxSlopeAfter;
    // The lead of the detailed solution's minimum-reflux result; the short solution and the
    // answers always use kMinimumRefluxResult.
    std::string_view minimumRefluxDetailedResult;
    // Section 8: plate list.
    std::string_view platesHeading;
    std::string_view platesExplanation;  // empty: no explanation
    // Sections 9 to 11.
    std::string_view feedPlateHeading;
    // Closes the parenthesis after the efficiency text, which is copied as typed with blanks
    // trimmed.
    std::string_view feedPlateHeadingAfter;
    std::string_view feedPlateAfter;
    std::string_view platesAtOneHeading;
    std::string_view withReboiler;
    // The lead of the final plate count in every solution and in the answers; the
    // plates-at-efficiency-1 line always uses kPlatesResult.
    std::string_view allPlatesResult;
    std::string_view allPlatesHeading;
    std::string_view allPlatesHeadingAfter;
};

// Formulas shared by both languages, so they live outside the phrase tables. The enriching and
// minimum-reflux formulas start with four blanks of indentation. The q-line formula has none: the
// Spanish introduction ends in blanks on the same line rather than in "&LF".
constexpr std::string_view kQLineFormula =
    "&+Iy = #COC(q#N)(q - 1#COC)x - #COC(&+Iz&-I_F&+I#N)(q - 1#COC)&-I&LF";
constexpr std::string_view kEnrichingFormula =
    "    &+Iy = #COC(R#N)(R + 1#COC)x + #COC(&+Ix&-I_D&+I#N)(R + 1#COC)&-I&LF";
constexpr std::string_view kMinimumRefluxFormula =
    "    &+Iy = #COC(&+IR&-I_m_i_n&+I#N)(&+IR&-I_m_i_n&+I + 1#COC)x + "
    "#COC(&+Ix&-I_D&+I#N)(&+IR&-I_m_i_n&+I + 1#COC)&-I&LF";
// Shared lead of the minimum-reflux result. Spanish also uses it for the detailed result, while
// English has its own wording there.
constexpr std::string_view kMinimumRefluxResult = "    &+IR&-I_m_i_n = ";
constexpr std::string_view kPlatesResult = "    &+INPT&-I = ";

// English pieces. platesExplanation is empty, so the detailed plate section goes straight from
// heading to table.
constexpr Phrases kEnglish = {
    .title = "&+BNumber of Theoretical Plates by McCabe-Thiele method.&-B&LF",
    .distillation = "Distillation of a binary feed",
    .namesOf = " of ",
    .namesFractions = "Mole fractions are the ",
    .namesFractionsAfter = " (most volatile component).&LF",
    .noNames = ". Mole fractions are the most volatile component.&LF",
    .moleFractions = "Mole fractions:&LF",
    .feed = "    Feed:      &SP=18:&+Iz&-I_F = ",
    .distillate = "    Distillate:&SP=18:&+Ix&-I_D = ",
    .bottoms = "    Bottoms:   &SP=18:&+Ix&-I_B = ",
    .thermalStateHeading = "Parameter of thermal state of feed:&LF",
    .refluxHeading = "Reflux ratio:&LF",
    .efficiencyHeading = "Overall plate efficiency:&LF",
    .questions =
        "Calculate:&SP=12:&+Ba)&-B Minimum reflux ratio.&LF &SP=12:&+Bb)&-B& Number of "
        "the feed plate.&LF &SP=12:&+Bc)&-B& Number of Theoretical Plates.&LF&LF",
    .equilibriumHeading = "VLE: Vapor-Liquid Equilibrium:&LF",
    .relativeVolatility = "Relative volatility:  &alfa = ",
    .volatilityFormulaLead = "Where:  ",

    .qLineHeading = "&+Iq&-I-Line:&LF",
    .qLineIntroduction = "The equation of &+Iq&-I-Line is given below:&LF",
    .qLineSubstitution =
        "We replace the value of &+Iq&-I parameter and mole fraction of feed "
        "&+Iz&-I_F to yield:&LF",
    .enrichingHeading = "Enriching operating line:&LF",
    .enrichingIntroduction = "The equation of enriching operating line is given below:&LF",
    .enrichingSubstitution =
        "We replace the value of reflux ratio &+IR&-I and mole fraction of "
        "distillate &+Ix&-I_D to yield:&LF",
    .qPointHeading = "Intersection of &+Iq&-I-Line and enriching operating line:&LF",
    .qPointIntroduction =
        "We solve the system of equations of &+Iq&-I-Line and enriching operating line:&LF",
    .qPointSolution = "    and its solution is &+Iq(x&-I_q, &+Iy&-I_q):&LF",
    .exhaustingHeading = "Exhausting operating line:&LF",
    .exhaustingExplanation =
        "The exhausting operating line passes through the point of bottoms "
        "composition (&+Ix&-I_B, &+Ix&-I_B) and the point "
        "&+Iq(x&-I_q,& &+Iy&-I_q):&LF",
    .pinchHeading = "Intersection of &+Iq&-I-Line and the Vapor-Liquid Equilibrium curve (VLE):&LF",
    .minimumRefluxHeading = "Minimum reflux ratio:&LF",
    .minimumRefluxIntroduction =
        "The minimum reflux ratio &+IR&-I_m_i_n occurs if the enriching operating line passes "
        "through the point of distillate composition (&+Ix&-I_D, &+Ix&-I_D) and the point "
        "(&+Ix&-I_m, &+Iy&-I_m).&LF",
    .minimumRefluxSlope =
        "For these points the slope of enriching operating line is "
        "#COC(&+IR&-I_m_i_n&+I#N)(&+IR&-I_m_i_n&+I + 1#COC) = ",
    .minimumRefluxSlopeAfter = "&LF",
    .minimumRefluxDetailedResult = "So that:    &+IR&-I_m_i_n = ",
    .platesHeading = "Theoretical stages. From top to bottom:&LF",
    .platesExplanation = "",
    .feedPlateHeading = "Number of the feed plate (for overall plate efficiency = ",
    .feedPlateHeadingAfter = "):&LF",
    .feedPlateAfter = " (counting from the top)&LF",
    .platesAtOneHeading = "Number of Theoretical Plates (for overall plate efficiency = 1):&LF",
    .withReboiler = " (with reboiler)&LF",
    .allPlatesResult = kPlatesResult,
    .allPlatesHeading = "Number of Theoretical Plates (for overall plate efficiency = ",
    .allPlatesHeadingAfter = "):&LF",
};

// Spanish pieces. The q-line and enriching introductions end without "&LF", so their formulas
// continue on the same line. enrichingSubstitution ends in "&LF" plus blanks before the indented
// result.
constexpr Phrases kSpanish = {
    .title = "&+BNúmero de platos teóricos por el método de McCabe-Thiele.&-B&LF",
    .distillation = "Destilación de mezcla binaria",
    .namesOf = " de ",
    .namesFractions = "Fracciones molares referidas a ",
    .namesFractionsAfter = " (componente más volátil).&LF",
    .noNames = ". Fracciones molares referidas al componente más volátil.&LF",
    .moleFractions = "Fracciones molares de las corrientes:&LF",
    .feed = "    Alimentación: &SP=18:&+Iz&-I_F = ",
    .distillate = "    Destilado:    &SP=18:&+Ix&-I_D = ",
    .bottoms = "    Fondos:       &SP=18:&+Ix&-I_B = ",
    .thermalStateHeading = "Parámetro de estado térmico de la alimentación:&LF",
    .refluxHeading = "Relación de reflujo:&LF",
    .efficiencyHeading = "Eficiencia global:&LF",
    .questions =
        "Calcular:&SP=12:&+Ba)&-B Relación de reflujo mínima.&LF &SP=12:&+Bb)&-B& "
        "Número del plato de alimentación.&LF &SP=12:&+Bc)&-B& Número de platos "
        "teóricos.&LF&LF",
    .equilibriumHeading = "Equilibrio líquido vapor:&LF",
    .relativeVolatility = "Volatilidad relativa:  &alfa = ",
    .volatilityFormulaLead = "Siendo:  ",

    .qLineHeading = "Recta &+Iq&-I:&LF",
    .qLineIntroduction = "La expresión de la recta &+Iq&-I viene dada por  ",
    .qLineSubstitution =
        "Sustituyendo los valores del parámetro &+Iq&-I y la fracción molar de "
        "alimentación &+Iz&-I_F tenemos:&LF",
    .enrichingHeading = "Recta operativa de enriquecimiento:&LF",
    .enrichingIntroduction = "La recta operativa de enriquecimiento (R.O.E.) es de la forma:",
    .enrichingSubstitution =
        "Sustituyendo la relación de reflujo &+IR&-I y la fracción molar de "
        "destilado &+Ix&-I_D obtenemos:&LF    ",
    .qPointHeading =
        "Punto de corte de la recta &+Iq&-I y la recta operativa de enriquecimiento:&LF",
    .qPointIntroduction = "Resolvemos el sistema formado por la recta &+Iq&-I y la R.O.E.:&LF",
    .qPointSolution = "  cuya solución es el punto &+Iq(x&-I_q, &+Iy&-I_q):&LF",
    .exhaustingHeading = "Recta operativa de agotamiento:&LF",
    .exhaustingExplanation =
        "La recta operativa de agotamiento (R.O.A.) pasa por el punto de la composición de la "
        "corriente de fondo (&+Ix&-I_B, &+Ix&-I_B) y por el punto &+Iq(x&-I_q,& &+Iy&-I_q):&LF",
    .pinchHeading = "Punto de corte de la recta &+Iq&-I y la curva de equilibrio:&LF",
    .minimumRefluxHeading = "Relación de reflujo mínima:&LF",
    .minimumRefluxIntroduction =
        "La relación de reflujo mínima &+IR&-I_m_i_n corresponde al caso en que la R.O. de "
        "enriquecimiento pasa por el punto de composición del destilado (&+Ix&-I_D, &+Ix&-I_D) "
        "y por el punto (&+Ix&-I_m, &+Iy&-I_m).&LF",
    .minimumRefluxSlope =
        "Con estos puntos la pendiente de la R.O.E. es "
        "#COC(&+IR&-I_m_i_n&+I#N)(&+IR&-I_m_i_n&+I + 1#COC) = ",
    .minimumRefluxSlopeAfter = ", de donde se obtiene:&LF",
    .minimumRefluxDetailedResult = kMinimumRefluxResult,
    .platesHeading = "Composición de los platos teóricos (de arriba a abajo):&LF",
    .platesExplanation =
        "Partimos del punto de la alimentación (&+Ix&-I_D, &+Ix&-I_D) trazando un línea "
        "horizontal hasta la curva de equilibrio. Desde este punto se traza una línea vertical "
        "hasta cortar a la R.O.E. Desde este punto se vuelve a trazar una línea horizontal hasta "
        "la curva de equilibrio. El proceso continúa hasta llegar al punto &+Iq&-I. A partir de "
        "este punto se usará la recta operativa de agotamiento R.O.A. El punto &+Iq&-I marca la "
        "posición del plato de alimentación.&LFContinuaremos trazando líneas con la recta "
        "operativa de agotamiento R.O.A. hasta llegar al plato inferior (rehervidor) con la "
        "composición de la corriente de fondos (&+Ix&-I_B, &+Ix&-I_B).&LF",
    .feedPlateHeading = "Número del plato de entrada de la alimentación (eficiencia de ",
    .feedPlateHeadingAfter = "):&LF",
    .feedPlateAfter = " (contando desde arriba)&LF",
    .platesAtOneHeading = "Número total de platos teóricos (eficiencia de 1):&LF",
    .withReboiler = " (incluyendo el rehervidor)&LF",
    // The Spanish line has its blank inside the italic span.
    .allPlatesResult = "    &+INPT &-I= ",
    .allPlatesHeading = "Número total de platos teóricos (eficiencia de ",
    .allPlatesHeadingAfter = "):&LF",
};

// Joins the pieces in order into one new string; an empty list gives an empty string.
std::string Concat(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) text += piece;
    return text;
}

// Builds the problem statement. Only the three mole fractions go through PlaceholderForm; q,
// reflux, efficiency and alpha are copied exactly as typed.
std::string BuildStatement(const ReportInputs& in, const Phrases& p) {
    const std::string& symbol = in.decimalSymbol;
    const std::string more(TrimBlanks(in.moreVolatileName));
    const std::string less(TrimBlanks(in.lessVolatileName));

    std::string text;
    text += p.title;
    text += p.distillation;
    // Both trimmed names must be non-empty; one blank name drops both.
    if (!more.empty() && !less.empty()) {
        text += Concat(
            {p.namesOf, more, " - ", less, "&LF", p.namesFractions, more, p.namesFractionsAfter});
    } else {
        text += p.noNames;
    }
    text += p.moleFractions;
    text += Concat({p.feed, PlaceholderForm(in.boxes.feed, symbol), "&LF"});
    text += Concat({p.distillate, PlaceholderForm(in.boxes.distillate, symbol), "&LF"});
    text += Concat({p.bottoms, PlaceholderForm(in.boxes.bottoms, symbol), "&LF"});
    text += p.thermalStateHeading;
    // The thermal-state words follow the q value after two blanks; they are empty when none were
    // found for this q.
    text += Concat({"    &+Iq&-I = ", in.boxes.q, "  ", in.thermalState, "&LF"});
    text += p.refluxHeading;
    text += Concat({"    &+IR = L/D = &-I", in.boxes.reflux, "&LF"});
    text += p.efficiencyHeading;
    text += Concat({"    &+IE = &-I", in.boxes.efficiency, "&LF"});
    text += p.questions;
    text += p.equilibriumHeading;
    // Outside table mode the constant-volatility formulas are written. In table mode the table
    // mark-up is added only when lastTableRow is positive; otherwise the heading stands alone.
    if (!in.tableMode) {
        text += Concat({p.relativeVolatility, in.boxes.alpha, "&LF", p.volatilityFormulaLead,
                        "&+Iy&-I = #COC(&alfa &+Ix&-I#N)(1 + (&alfa - 1) &+Ix&-I#COC);    "
                        "&+Ix&-I = #COC(&+Iy&-I#N)(&alfa - (&alfa - 1) &+Iy&-I#COC)&LF&LF"});
    } else if (in.lastTableRow > 0) {
        text += Concat({in.equilibriumTableMarkup, "&LF"});
    }
    return text;
}

// One section of the solutions: heading, the detailed solution's explanation
// (empty when it has none), the result line and, for the detailed solution,
// a result line of its own.
struct Section {
    std::string heading{};
    std::string explanation{};
    std::string result{};
    // Empty means the detailed solution repeats `result`.
    std::string detailedResult{};
    bool blankLineAfter = false;  // one more "&LF" after the section
};

}  // namespace

// Returns nothing while a calculation error is showing, or for German and Other, which have no
// phrase table.
std::optional<ReportTexts> BuildReportTexts(const ReportInputs& in) {
    if (in.calculationErrorShowing) return std::nullopt;
    const Phrases* phrases = nullptr;
    switch (in.language) {
        case Language::English:
            phrases = &kEnglish;
            break;
        case Language::Spanish:
            phrases = &kSpanish;
            break;
        case Language::German:
        case Language::Other:
            return std::nullopt;
    }
    const Phrases& p = *phrases;
    const std::string& symbol = in.decimalSymbol;
    const ResultTexts& r = in.results;

    // Each result is rewritten once. qLine and enriching are also reused inside the q-point
    // system, so both places show identical text.
    const std::string qLine = RewriteLine(r.qLineEquation, symbol);
    const std::string enriching = RewriteLine(r.enrichingLineEquation, symbol);
    const std::string exhausting = RewriteLine(r.exhaustingLineEquation, symbol);
    const std::string qPoint =
        RewriteResult(r.qPoint, "xq", "&+Ix&-I_q", "yq", "&+Iy&-I_q", symbol);
    const std::string pinch =
        RewriteResult(r.pinchPoint, "xm", "&+Ix&-I_m", "ym", "&+Iy&-I_m", symbol);
    // Trimmed once; it feeds two headings and the efficiency-is-one test below.
    const std::string efficiency(TrimBlanks(in.boxes.efficiency));
    // The minimum-reflux result is shared by three lines: the short result, the detailed result
    // and the answers.
    const std::string minimumReflux = PlaceholderForm(r.rmin, symbol);

    // The order of this array is the order of both solutions. The fixed indices read after it (5,
    // 8, 9, 10) depend on it, so inserting a section means updating them.
    const Section sections[] = {
        {.heading = std::string(p.qLineHeading),
         .explanation = Concat({p.qLineIntroduction, kQLineFormula, p.qLineSubstitution}),
         .result = Concat({"    ", qLine, "&LF&LF"})},
        {.heading = std::string(p.enrichingHeading),
         .explanation =
             Concat({p.enrichingIntroduction, kEnrichingFormula, p.enrichingSubstitution}),
         .result = Concat({"    ", enriching, "&LF&LF"})},
        {.heading = std::string(p.qPointHeading),
         .explanation = Concat({p.qPointIntroduction, "#NES(X}#RWS(R#RW1(", qLine, "#RW1)#RW2(",
                                enriching, "#RW2)#RWS)#NES)", p.qPointSolution}),
         .result = Concat({"    ", qPoint, "&LF&LF"})},
        {.heading = std::string(p.exhaustingHeading),
         .explanation = std::string(p.exhaustingExplanation),
         .result = Concat({"    ", exhausting, "&LF&LF"})},
        {.heading = std::string(p.pinchHeading), .result = Concat({"    ", pinch, "&LF&LF"})},
        {.heading = std::string(p.minimumRefluxHeading),
         .explanation =
             Concat({p.minimumRefluxIntroduction, kMinimumRefluxFormula, p.minimumRefluxSlope,
                     MarkupNumber(in.minimumRefluxSlope), p.minimumRefluxSlopeAfter}),
         .result = Concat({kMinimumRefluxResult, minimumReflux, "&LF"}),
         .detailedResult = Concat({p.minimumRefluxDetailedResult, minimumReflux, "&LF"}),
         .blankLineAfter = true},
        // The picture is a section of one piece.
        {.heading = Concat({"#IMG('", in.pictureFileName, "'DXmm=130:DYmm=130:#IMG)&LF"})},
        {.heading = std::string(p.platesHeading),
         .explanation = std::string(p.platesExplanation),
         .result = Concat({in.plateTableMarkup, "&LF"})},
        {.heading = Concat({p.feedPlateHeading, efficiency, p.feedPlateHeadingAfter}),
         .result =
             Concat({"    &+INF&-I = ", PlaceholderForm(r.feedPlate, symbol), p.feedPlateAfter}),
         .blankLineAfter = true},
        {.heading = std::string(p.platesAtOneHeading),
         .result = Concat({kPlatesResult, MarkupNumber(in.platesAtEfficiencyOne), p.withReboiler}),
         .blankLineAfter = true},
        {.heading = Concat({p.allPlatesHeading, efficiency, p.allPlatesHeadingAfter}),
         .result =
             Concat({p.allPlatesResult, PlaceholderForm(r.plateCount, symbol), p.withReboiler})},
    };
    // These references pick out the sections reused in the answers and the section that may be
    // skipped; they rely on the array order above.
    const Section& minimumRefluxSection = sections[5];
    const Section& feedPlateSection = sections[8];
    const Section& platesAtOneSection = sections[9];
    const Section& allPlatesSection = sections[10];

    ReportTexts texts;
    // The statement is the same text for both solutions; only the sections differ.
    texts.statement = BuildStatement(in, p);

    // An efficiency typed as "1" (blanks aside) needs no second plate count;
    // "1.0" is compared as text and counts as different.
    const bool efficiencyIsOne = efficiency == "1";
    for (const Section& section : sections) {
        // The skip is found by address, so it applies only to that one section, and only in the
        // solutions; the answers never include it.
        if (&section == &platesAtOneSection && efficiencyIsOne) continue;
        // Set for the minimum-reflux, feed-plate and plates-at-1 sections, which adds a blank line
        // before the next heading.
        const std::string after = section.blankLineAfter ? "&LF" : "";
        texts.shortSolution += Concat({section.heading, section.result, after});
        // Only the minimum-reflux section has a detailed result of its own; every other section
        // repeats its short result here.
        const std::string& detailedResult =
            section.detailedResult.empty() ? section.result : section.detailedResult;
        // Unlike the short solution, the detailed one includes each explanation. An explanation
        // can be empty, as for the pinch and picture sections.
        texts.detailedSolution +=
            Concat({section.heading, section.explanation, detailedResult, after});
    }

    // The answers label a), b) and c) and reuse the headings and short results of the
    // minimum-reflux, feed-plate and all-plates sections. They carry no explanations and no extra
    // blank lines.
    texts.answers = Concat({"&+Ba)&-B ", minimumRefluxSection.heading, minimumRefluxSection.result,
                            "&+Bb)&-B ", feedPlateSection.heading, feedPlateSection.result,
                            "&+Bc)&-B ", allPlatesSection.heading, allPlatesSection.result});
    return texts;
}

// Lays out five blocks in a fixed order separated by CR LF CR LF: decimal symbol, statement,
// answers, short solution, detailed solution. The decimal symbol is written as typed, not in
// placeholder form.
std::string ReportDocumentBytes(const ReportTexts& texts, std::string_view decimalSymbol) {
    constexpr std::string_view kBlockGap = "\r\n\r\n";
    const std::string document =
        Concat({"#DEC(", decimalSymbol, "#DEC)", kBlockGap, "#ENU(", texts.statement, "#ENU)",
                kBlockGap, "#SOL(", texts.answers, "#SOL)", kBlockGap, "#RS1(", texts.shortSolution,
                "#RS1)", kBlockGap, "#RS2(", texts.detailedSolution, "#RS2)"});
    // The conversion runs on the whole assembled document, so the UTF-8 phrase literals (such as
    // Spanish accents) and the user's texts are encoded in one pass.
    return Utf8ToWindows1252(document);
}

// Any refusal from BuildReportTexts passes straight through as an empty result.
std::optional<std::string> BuildReportDocument(const ReportInputs& inputs) {
    const std::optional<ReportTexts> texts = BuildReportTexts(inputs);
    if (!texts) return std::nullopt;
    return ReportDocumentBytes(*texts, inputs.decimalSymbol);
}

// Copies one run into report inputs. Any progress short of Completed sets calculationErrorShowing,
// so BuildReportTexts refuses partial runs.
ReportInputs ReportInputsFromCalculation(const CalculationOutcome& outcome,
                                         const CalculationInputs& boxes,
                                         const CalculationSettings& settings,
                                         std::string moreVolatileName, std::string lessVolatileName,
                                         int lastTableRow, std::string pictureFileName) {
    ReportInputs in;
    in.language = settings.language;
    in.decimalSymbol = settings.decimalSymbol;
    in.calculationErrorShowing = outcome.progress != CalculationProgress::Completed;
    in.moreVolatileName = std::move(moreVolatileName);
    in.lessVolatileName = std::move(lessVolatileName);
    in.boxes = boxes;
    // An empty thermal-state text leaves only the q value on its statement line.
    in.thermalState = ThermalStateText(outcome.q, settings.language).value_or(std::string());
    in.results = outcome.texts;
    in.equilibriumTableMarkup = outcome.tables.equilibriumTableMarkup;
    in.plateTableMarkup = outcome.tables.plateTableMarkup;
    in.platesAtEfficiencyOne = outcome.platesAtFullEfficiency;
    // Falls back to 0 when the run did not reach the minimum-reflux step. Only a Completed run
    // gets past the error check, so that is the case the report prints.
    in.minimumRefluxSlope = outcome.minimumRefluxSlope.value_or(0);
    in.tableMode = settings.tableMode;
    in.lastTableRow = lastTableRow;
    in.pictureFileName = std::move(pictureFileName);
    return in;
}

int ReportFileNumber(double r) {
    constexpr int kFirst = 100000;
    constexpr int kLast = 199999;
    if (!(r >= 0)) return kFirst;  // also NaN
    // A fraction just below 1 makes 100000 r + 100000 round to 200000 in
    // double arithmetic; the name must keep six digits.
    const double number = std::floor(100000 * std::min(r, 1.0) + 100000);
    // The clamp also covers r = 1 exactly, where 100000 + 100000 is 200000.
    return std::min(static_cast<int>(number), kLast);
}

// The picture and the document are named from the same number, so one run's pair can be matched.
std::string ReportPictureFileName(int number) {
    return "mcth_temp" + std::to_string(number) + ".jpg";
}

std::string ReportDocumentFileName(int number) {
    return "restemp" + std::to_string(number) + ".lmq";
}

// Any language other than Spanish gets the English wording.
std::string ReportFolderMessage(ReportFolderProblem problem, std::string_view path,
                                Language language) {
    const bool spanish = language == Language::Spanish;
    std::string message;
    switch (problem) {
        case ReportFolderProblem::Link:
            message = spanish ? "ERROR: No se pudo escribir el informe. Esto es un enlace "
                                "simbólico, no una carpeta:"
                              : "ERROR: Unable to write the report. This is a symbolic link, "
                                "not a folder:";
            break;
        case ReportFolderProblem::NotADirectory:
            message = spanish ? "ERROR: No se pudo escribir el informe. Esto es un archivo, no "
                                "una carpeta:"
                              : "ERROR: Unable to write the report. This is a file, not a folder:";
            break;
    }
    // The path follows on its own line, after kFileLineEnd.
    message += kFileLineEnd;
    message += path;
    return message;
}

}  // namespace zelkor
