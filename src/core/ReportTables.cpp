/*
 * Fills a ReportTables with two tables, each built twice: once as plain text with CRLF line ends,
 * and once as markup. The plate table lists the step points stored in a CalculationOutcome. The
 * equilibrium table samples the model's Y at twenty evenly spaced x values. FourDecimalText
 * formats every number in both tables as a six-character field. After each markup table is built,
 * every decimal symbol in it is replaced with "&.".
 */
#include "core/ReportTables.h"

#include <algorithm>
#include <cmath>

#include "core/NumberText.h"

namespace zelkor {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern would match at every position, so it returns early with the text unchanged.
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

void AppendNumber(std::string& text, int number) { text += std::to_string(number); }

}  // namespace

std::string FourDecimalText(double v, std::string_view decimalSymbol) {
    // Adding 10 fixes the whole part at two digits, so DisplayNumber with six
    // significant digits leaves exactly four decimals of a mole fraction.
    std::string text = DisplayNumber(std::abs(v) + 10, 6, decimalSymbol);
    // Surrounding spaces from DisplayNumber are trimmed before the fixed-width cut below.
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    // Whole results such as "10" have no decimal part, so the symbol and zeros are added to make
    // one.
    if (decimalSymbol.empty() || text.find(decimalSymbol) == std::string::npos) {
        text += decimalSymbol;
        text += "0000";
    }
    text += "0000";
    // Dropping the leading 1 of the added 10 gives six characters: 0.25 becomes "10.25", then
    // "10.250000", then "0.2500". The sign is lost through abs.
    return text.size() > 1 ? text.substr(1, 6) : std::string();
}

void BuildPlateTables(const CalculationOutcome& outcome, std::string_view decimalSymbol,
                      ReportTables& tables) {
    std::string& plain = tables.plateTableText;
    std::string& markup = tables.plateTableMarkup;
    plain.clear();
    markup.clear();

    const int last = outcome.lastPointIndex;
    // Each column covers 20 points. For example, last 35 gives (35+19)/20 = 2 columns, and last 0
    // gives none. The index j = 20k+i below can reach 79.
    const int columns = std::min((last + 19) / 20, 4);
    for (int k = 0; k < columns; ++k) {
        plain += "   x       y      ";
        markup += "&+I&SP=";
        AppendNumber(markup, 24 * k + 8);
        markup += ":x&SP=";
        AppendNumber(markup, 24 * k + 18);
        markup += ":y&-I";
    }
    plain += kLineEnd;
    markup += "&LF";

    // One row for every odd point up to 19 that the staircase walk reaches.
    for (int i = 1; i <= last && i <= 19; ++i) {
        // The first zero x among points 1 to 19 ends the table.
        if (outcome.stepX[i] == 0) break;
        // Even points get no row.
        if (i % 2 == 0) continue;
        for (int k = 0; k < columns; ++k) {
            const int j = 20 * k + i;
            // A zero point in a later column leaves a gap, and the row continues.
            if (outcome.stepX[j] == 0) continue;
            const std::string x = FourDecimalText(outcome.stepX[j], decimalSymbol);
            const std::string y = FourDecimalText(outcome.stepY[j], decimalSymbol);
            plain += x;
            plain += "  ";
            plain += y;
            plain += "    ";
            markup += "&SP=";
            AppendNumber(markup, 24 * k + 5);
            markup += ':';
            markup += x;
            markup += "&SP=";
            AppendNumber(markup, 24 * k + 15);
            markup += ':';
            markup += y;
        }
        plain += kLineEnd;
        markup += "&LF";
    }
    ReplaceAll(markup, decimalSymbol, "&.");
}

void BuildEquilibriumTables(const EquilibriumModel& model, std::string_view decimalSymbol,
                            ReportTables& tables) {
    std::string& plain = tables.equilibriumTableText;
    std::string& markup = tables.equilibriumTableMarkup;
    plain = "   x        y           x        y";
    plain += kLineEnd;
    markup = "&+I&SP=8:x &SP=18:y &SP=32:x &SP=42:y &-I &LF";

    // Failures here come after the run's failure check and change nothing.
    FailureRecord ignored;
    double y1 = 0, y2 = 0;
    // Rows pair x from 0 to 0.45 on the left with x + 0.5 on the right, in steps of 0.05.
    for (int k = 0; k <= 9; ++k) {
        const double x1 = k / 20.0;
        const double x2 = (k + 10) / 20.0;
        FailureRecord::Assign(y1, model.Y(x1, ignored));
        FailureRecord::Assign(y2, model.Y(x2, ignored));
        const std::string tx1 = FourDecimalText(x1, decimalSymbol);
        const std::string ty1 = FourDecimalText(y1, decimalSymbol);
        const std::string tx2 = FourDecimalText(x2, decimalSymbol);
        const std::string ty2 = FourDecimalText(y2, decimalSymbol);
        plain += tx1 + "   " + ty1 + "      " + tx2 + "   " + ty2;
        plain += kLineEnd;
        markup += "&SP=5:" + tx1 + "&SP=15:" + ty1 + "&SP=29:" + tx2 + "&SP=39:" + ty2 + "&LF";
    }
    ReplaceAll(markup, decimalSymbol, "&.");
}

}  // namespace zelkor
