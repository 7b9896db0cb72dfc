/*
 * Builds one listing line: temperature and current through NumberToText, each followed by its unit
 * tag.
 */
#include "presentation/listing/PointLine.h"

#include "presentation/numbers/NumberToText.h"

namespace tsc {

std::string FormatPointLine(const TscPoint& point) {
    return NumberToText(point.T) + "  [k]       " + NumberToText(point.I) + "  [A]";
}

}  // namespace tsc
