/*
 * Maps a failure code to its description: 0 gives empty text, three known codes give their names,
 * and any other code gives a generic text.
 */
#include "core/FailureRecord.h"

namespace zelkor {

std::string FailureRecord::Description() const {
    switch (code_) {
        case 0:
            return {};
        case kOverflow:
            return "Overflow";
        case kSubscriptOutOfRange:
            return "Subscript out of range";
        case kDivisionByZero:
            return "Division by zero";
        default:
            return "Application-defined or object-defined error";
    }
}

}  // namespace zelkor
