// The tables a successful calculation leaves for the two reports: the
// compositions at the staircase corners and the equilibrium x-y table, each
// as plain text (CR LF) and in the report mark-up.
#pragma once

#include <string>
#include <string_view>

#include "core/Calculation.h"

namespace zelkor {

// Fixed-width text of |v| with four decimals in the user's decimal symbol
// ("0.8500", "1.0000"); the sign is dropped.
std::string FourDecimalText(double v, std::string_view decimalSymbol);

// plateTableText and plateTableMarkup from the staircase of `outcome` (at most 4 column
// pairs of 10 rows; rows stop at a point whose x is exactly 0).
void BuildPlateTables(const CalculationOutcome& outcome, std::string_view decimalSymbol,
                      ReportTables& tables);

// equilibriumTableText and equilibriumTableMarkup: y(x) at x = 0, 0.05, ..., 0.95 in two
// column pairs of ten rows.
void BuildEquilibriumTables(const EquilibriumModel& model, std::string_view decimalSymbol,
                            ReportTables& tables);

}  // namespace zelkor
