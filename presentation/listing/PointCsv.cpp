#include "presentation/listing/PointCsv.h"

#include <charconv>

namespace tsc {

const char* const kCsvHeader = "T_K,I_A";

std::string ShortestRoundTrip(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatCsvRow(const TscPoint& point) {
    return ShortestRoundTrip(point.T) + "," + ShortestRoundTrip(point.I);
}

}  // namespace tsc
