// libFuzzer target: any bytes, read as a measured curve, end either in a curve
// that keeps the reader's promises or in a CurveReadError; nothing else.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "analysis/MeasuredCurve.h"

using tsc::analysis::CurveReadError;
using tsc::analysis::CurveReadOptions;
using tsc::analysis::MeasuredCurve;
using tsc::analysis::TemperatureUnit;

namespace {

// The file's first byte also picks the options, so that the seeds stay plain files.
CurveReadOptions OptionsFrom(unsigned char byte) {
    CurveReadOptions options;
    options.unit = (byte & 1) ? TemperatureUnit::Celsius : TemperatureUnit::Kelvin;
    options.invert = (byte & 2) != 0;
    if (byte & 4)
        options.columns = std::pair{1 + ((byte >> 3) & 3), 1 + ((byte >> 5) & 3)};
    return options;
}

void Require(bool promise) {
    if (!promise)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CurveReadOptions options = OptionsFrom(size > 0 ? data[0] : 0);
    try {
        const MeasuredCurve curve = ParseMeasuredCurve(text, "fuzz", options);
        Require(curve.size() > 0 && curve.I.size() == curve.T.size());
        for (std::size_t i = 0; i < curve.size(); ++i) {
            Require(std::isfinite(curve.T[i]) && curve.T[i] > 0 && std::isfinite(curve.I[i]));
            Require(i == 0 || curve.T[i] > curve.T[i - 1]);
        }
    } catch (const CurveReadError& error) {
        Require(error.file() == "fuzz" && std::string_view(error.what()).starts_with("fuzz"));
    }
    return 0;
}
