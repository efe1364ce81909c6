// Arithmetic with the failure record of a calculation run: C++ arithmetic does
// not trap, so every operation the run needs checked goes through here and
// records a division by zero (code 11), an overflow or invalid operation
// (code 6) or a lookup outside its table (code 9). The run goes on; the last
// failure is reported once at the end.
#pragma once

#include <cmath>
#include <string>

namespace zelkor {

class FailureRecord {
  public:
    static constexpr int kOverflow = 6;
    static constexpr int kSubscriptOutOfRange = 9;
    static constexpr int kDivisionByZero = 11;

    // Records a failure; the last one wins.
    void Fail(int code) { code_ = code; }
    void Clear() { code_ = 0; }

    bool HasFailure() const { return code_ != 0; }
    int Code() const { return code_; }
    // The description of the recorded failure ("Division by zero", ...).
    std::string Description() const;

    // Checked operations. A failing operation records its code and gives NaN;
    // an operand that is already NaN (an earlier failure in the same
    // expression) gives NaN without recording again, so one faulty statement
    // records one failure.
    double Add(double a, double b) { return Checked(a, b, a + b); }
    double Subtract(double a, double b) { return Checked(a, b, a - b); }
    double Multiply(double a, double b) { return Checked(a, b, a * b); }
    double Divide(double a, double b) {
        if (std::isnan(a) || std::isnan(b)) return NAN;
        if (b == 0) {
            Fail(a == 0 ? kOverflow : kDivisionByZero);
            return NAN;
        }
        return Checked(a, b, a / b);
    }
    double SquareRoot(double a) {
        if (std::isnan(a)) return NAN;
        if (a < 0) {
            Fail(kOverflow);
            return NAN;
        }
        return std::sqrt(a);
    }

    // Stores `value` in `target` unless the statement that computed it failed;
    // a failed statement leaves its target as it was.
    static void Assign(double& target, double value) {
        if (!std::isnan(value)) target = value;
    }

  private:
    double Checked(double a, double b, double result) {
        if (std::isnan(a) || std::isnan(b)) return NAN;
        if (!std::isfinite(result)) {
            Fail(kOverflow);
            return NAN;
        }
        return result;
    }

    int code_ = 0;
};

}  // namespace zelkor
