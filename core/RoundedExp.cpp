#include "RoundedExp.h"

#include <mpfr.h>

namespace tsc {

Extended RoundedExp(double a) {
    return RoundedExpMpfr(a);
}

Extended RoundedExpMpfr(double a) {
    mpfr_t x;
    mpfr_init2(x, 64);
    mpfr_set_d(x, a, MPFR_RNDN);
    mpfr_exp(x, x, MPFR_RNDN);
    const Extended result = mpfr_get_ld(x, MPFR_RNDN);
    mpfr_clear(x);
    return result;
}

}  // namespace tsc
