// The vapour-liquid equilibrium model: constant relative volatility or the
// dense lookup tables sampled from an accepted x-y table.
#pragma once

#include <array>
#include <optional>

#include "core/FailureRecord.h"
#include "core/VleTable.h"

namespace zelkor {

// Entries of each lookup table (i = 0 to 1000, one every 0.001).
inline constexpr int kLookupEntries = 1001;

// The table-mode equilibrium curve sampled every 0.001. Entries never set
// read 0; a build overwrites the ranges it covers and clears nothing.
struct LookupTables {
    std::array<double, kLookupEntries> yAtX{};  // y at x = i/1000
    std::array<double, kLookupEntries> xAtY{};  // x at y = i/1000
};

// How a lookup-table build ended.
struct LookupBuildResult {
    bool faulted = false;    // a floating-point fault ended the build early
    int faultInterval = -1;  // the table interval (left row) where it ended
};

// Builds both lookup tables from rows 0 to lastRow of `table`. A fault
// (division by zero, overflow, invalid operation) ends the build at its
// interval: entries written so far keep their new values, all others their
// old ones, and the fault is reported in the result.
LookupBuildResult BuildLookupTables(const VleTable& table, LookupTables& lookup);

// Lookup index of a mole fraction: 1000 v rounded to the nearest integer,
// halves to even; std::nullopt outside 0 to 1000.
std::optional<int> LookupIndex(double moleFraction);

// The equilibrium y(x) and its inverse x(y) of the current mode.
class EquilibriumModel {
  public:
    // Relative-volatility mode with volatility `alpha`.
    static EquilibriumModel RelativeVolatility(double alpha) {
        EquilibriumModel model;
        model.alpha_ = alpha;
        return model;
    }
    // Table mode over `lookup` (which must outlive the model).
    static EquilibriumModel Table(const LookupTables& lookup, double alpha) {
        EquilibriumModel model;
        model.alpha_ = alpha;
        model.lookup_ = &lookup;
        return model;
    }

    bool IsTableMode() const { return lookup_ != nullptr; }

    // Vapour mole fraction in equilibrium with liquid x. A failure (an index
    // outside the table: code 9; arithmetic: codes 6 and 11) is recorded and
    // gives NaN, so that FailureRecord::Assign leaves the target unchanged.
    double Y(double x, FailureRecord& failures) const;
    // Liquid mole fraction in equilibrium with vapour y.
    double X(double y, FailureRecord& failures) const;

  private:
    double alpha_ = 0;
    const LookupTables* lookup_ = nullptr;
};

}  // namespace zelkor
