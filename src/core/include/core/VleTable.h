// The x-y vapour-liquid equilibrium table shared by the main window, the
// table editor, the table files and the project files.
#pragma once

#include <array>

namespace zelkor {

// Rows of the VLE table (0 to 99).
inline constexpr int kVleTableRows = 100;

// Marks an empty x or y value of a table row.
inline constexpr double kEmptyTableValue = -1.0;

// The VLE table: x and y are mole fractions of the more volatile component in
// the liquid and in the vapour. Rows after `lastRow` have x = -1 while
// their y may keep an older value.
struct VleTable {
    std::array<double, kVleTableRows> x;  // liquid mole fraction, -1 when empty
    std::array<double, kVleTableRows> y;  // vapour mole fraction, -1 when empty
    int lastRow = -1;  // index of the last row of the accepted table, -1 when none

    VleTable() {
        x.fill(kEmptyTableValue);
        y.fill(kEmptyTableValue);
    }

    // The editor's starting content: rows 0 to 20 hold x = i/20, y = 2x/(1 + x)
    // (relative volatility 2), every other row is empty; no table is accepted.
    static VleTable StartupTable() {
        VleTable table;
        for (int i = 0; i <= 20; ++i) {
            const double x = i / 20.0;
            table.x[i] = x;
            table.y[i] = 2 * x / (1 + x);
        }
        table.lastRow = -1;
        return table;
    }
};

}  // namespace zelkor
