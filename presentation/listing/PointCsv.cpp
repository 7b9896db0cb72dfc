/*
 * Writes points as CSV rows, each value in ToCharsText's shortest round-trip text, with the two
 * values joined by a comma.
 */
#include "presentation/listing/PointCsv.h"

#include "presentation/numbers/DecimalDigits.h"

namespace tsc {

const char* const kCsvHeader = "T_K,I_A";

std::string ShortestRoundTrip(double value) {
    return ToCharsText(value);
}

std::string FormatCsvRow(const TscPoint& point) {
    return ShortestRoundTrip(point.T) + "," + ShortestRoundTrip(point.I);
}

}  // namespace tsc
