// A VLE table whose rows 0 to n - 1 hold the given (x, y) rows, every other
// row as a new table leaves it.
#pragma once

#include <initializer_list>
#include <utility>

#include "core/VleTable.h"

namespace zelkor::testing {

inline VleTable TableOf(std::initializer_list<std::pair<double, double>> rows) {
    VleTable table;
    int row = 0;
    for (const auto& [x, y] : rows) {
        table.x[row] = x;
        table.y[row] = y;
        ++row;
    }
    return table;
}

}  // namespace zelkor::testing
