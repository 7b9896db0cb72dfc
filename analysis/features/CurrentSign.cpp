/*
 * Returns Positive at the first current above 0; otherwise any current below 0 gives Negative, and
 * none gives AllZero.
 */
#include "analysis/features/CurrentSign.h"

namespace tsc::analysis {

CurrentSign CurveCurrentSign(const std::vector<double>& I) {
    bool below = false;
    for (const double current : I) {
        if (current > 0)
            return CurrentSign::Positive;
        below = below || current < 0;
    }
    return below ? CurrentSign::Negative : CurrentSign::AllZero;
}

}  // namespace tsc::analysis
