#pragma once

// The arithmetic model of a calculation run, in one place.
//
// Every operation is carried out in x87 extended precision (64-bit significand,
// 15-bit exponent, round to nearest with ties to even); a result becomes a double
// only where it is stored, by one rounding. On x86-64 with GCC, `long double` is
// exactly that format and the x87 unit runs at full extended precision by default,
// so no control-word change is needed. The build keeps -ffp-contract=off: a fused
// multiply-add would skip a rounding and change results.
//
// Three faults end a run, detected from the values rather than from the
// floating-point status flags (which are slow to read per operation):
//   invalid operation   -> EInvalidOp   (0/0, inf-inf, 0*inf, inf/inf: a NaN from non-NaN operands)
//   division by zero    -> EZeroDivide  (a finite non-zero dividend, a zero divisor)
//   overflow            -> EOverflow    (an infinite result from finite operands,
//                                        or a finite extended value too large for a double store)
// Underflow and inexact results are never faults: they quietly give subnormals or zero.
// Operands are never NaN in a run (no text reads as NaN and every NaN-producing
// operation faults), so "the result is NaN" is exactly "the operation was invalid".

#include <cmath>

#include "Exceptions.h"

namespace tsc {

using Extended = long double;

static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64,
              "the arithmetic model needs the x87 80-bit extended format");

namespace detail {

[[noreturn]] void ThrowInvalidOp();
[[noreturn]] void ThrowZeroDivide();
[[noreturn]] void ThrowOverflow();

inline Extended Checked(Extended result, Extended a, Extended b) {
    if (std::isnan(result)) [[unlikely]]
        ThrowInvalidOp();
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) [[unlikely]]
        ThrowOverflow();
    return result;
}

}  // namespace detail

inline Extended Add(Extended a, Extended b) {
    return detail::Checked(a + b, a, b);
}
inline Extended Sub(Extended a, Extended b) {
    return detail::Checked(a - b, a, b);
}
inline Extended Mul(Extended a, Extended b) {
    return detail::Checked(a * b, a, b);
}

inline Extended Div(Extended a, Extended b) {
    // IEEE and the x87 agree: only a finite non-zero dividend divided by zero is a
    // division by zero; 0/0 is invalid, inf/0 is inf without a fault.
    if (b == 0 && a != 0 && std::isfinite(a)) [[unlikely]]
        detail::ThrowZeroDivide();
    return detail::Checked(a / b, a, b);
}

// Storing into a double: one rounding to nearest, ties to even. A finite value
// that rounds beyond the double range overflows; an infinity is stored as it is.
inline double Store(Extended v) {
    const double d = static_cast<double>(v);
    if (std::isinf(d) && std::isfinite(v)) [[unlikely]]
        detail::ThrowOverflow();
    return d;
}

}  // namespace tsc
