/*
 * Out-of-line bodies of the throwers that the inline checked operations call on a fault.
 */
#include "ExtendedArithmetic.h"

namespace tsc::detail {

void ThrowInvalidOp() {
    throw EInvalidOp();
}
void ThrowZeroDivide() {
    throw EZeroDivide();
}
void ThrowOverflow() {
    throw EOverflow();
}

}  // namespace tsc::detail
