#include "core/VleModel.h"

#include <cmath>

namespace zelkor {

namespace {

// Local relative volatility of a table point, y (1 - x) / (x (1 - y)).
double LocalVolatility(double x, double y, FailureRecord& failures) {
    return failures.Divide(failures.Multiply(y, failures.Subtract(1, x)),
                           failures.Multiply(x, failures.Subtract(1, y)));
}

// First and last lookup index of an interval end: 1000 v rounded half up.
int HalfUpIndex(double v) { return static_cast<int>(std::floor(1000 * v + 0.5)); }

// Fills entries HalfUpIndex(vL) to HalfUpIndex(vR) of `entries`, the local
// volatility varying linearly in v between aL at vL and aR at vR; `Curve`
// gives the entry for a sample v and its volatility. Stops at a fault.
template <typename Curve>
void FillInterval(double vL, double vR, double aL, double aR, FailureRecord& failures,
                  std::array<double, kLookupEntries>& entries, Curve curve) {
    for (int j = HalfUpIndex(vL), end = HalfUpIndex(vR); j <= end; ++j) {
        const double v = j / 1000.0;
        const double a = failures.Add(
            aL,
            failures.Divide(failures.Multiply(failures.Subtract(v, vL), failures.Subtract(aR, aL)),
                            failures.Subtract(vR, vL)));
        const double entry = curve(v, a);
        if (failures.HasFailure()) return;
        if (j >= 0 && j < kLookupEntries) entries[j] = entry;
    }
}

}  // namespace

LookupBuildResult BuildLookupTables(const VleTable& table, LookupTables& lookup) {
    FailureRecord failures;
    const int last = table.lastRow;
    for (int i = 0; i < last && !failures.HasFailure(); ++i) {
        const double xL = table.x[i], yL = table.y[i];
        const double xR = table.x[i + 1], yR = table.y[i + 1];

        // At a pure-component end the formula is 0/0: the neighbouring row's
        // volatility stands in for it.
        const double aL = xL == 0 ? LocalVolatility(table.x[1], table.y[1], failures)
                                  : LocalVolatility(xL, yL, failures);
        const double aR =
            xR == 1 ? LocalVolatility(xL, yL, failures) : LocalVolatility(xR, yR, failures);
        if (!failures.HasFailure()) {
            // y(x) with the volatility linear in x.
            FillInterval(xL, xR, aL, aR, failures, lookup.yAtX, [&](double x, double a) {
                return failures.Divide(
                    failures.Multiply(x, a),
                    failures.Add(failures.Multiply(x, failures.Subtract(a, 1)), 1));
            });
        }
        if (!failures.HasFailure()) {
            // x(y) with the volatility linear in y.
            FillInterval(yL, yR, aL, aR, failures, lookup.xAtY, [&](double y, double a) {
                return failures.Divide(
                    y, failures.Add(a, failures.Multiply(y, failures.Subtract(1, a))));
            });
        }
        if (failures.HasFailure()) return {true, i};
    }
    return {};
}

std::optional<int> LookupIndex(double moleFraction) {
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    const double index = std::nearbyint(1000 * moleFraction);
    if (!(index >= 0 && index <= kLookupEntries - 1)) return std::nullopt;
    return static_cast<int>(index);
}

double EquilibriumModel::Y(double x, FailureRecord& failures) const {
    if (lookup_ != nullptr) {
        const std::optional<int> index = LookupIndex(x);
        if (!index) {
            failures.Fail(FailureRecord::kSubscriptOutOfRange);
            return NAN;
        }
        return lookup_->yAtX[*index];
    }
    return failures.Divide(failures.Multiply(alpha_, x),
                           failures.Add(failures.Multiply(failures.Subtract(alpha_, 1), x), 1));
}

double EquilibriumModel::X(double y, FailureRecord& failures) const {
    if (lookup_ != nullptr) {
        const std::optional<int> index = LookupIndex(y);
        if (!index) {
            failures.Fail(FailureRecord::kSubscriptOutOfRange);
            return NAN;
        }
        return lookup_->xAtY[*index];
    }
    return failures.Divide(
        y, failures.Add(failures.Multiply(failures.Subtract(1, alpha_), y), alpha_));
}

}  // namespace zelkor
