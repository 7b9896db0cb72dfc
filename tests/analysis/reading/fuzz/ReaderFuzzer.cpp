// libFuzzer target: any bytes, read as a measured curve, end either in a curve
// that keeps the reader's promises or in a CurveReadError whose sentences hold
// no control character that could reach a terminal; nothing else.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "analysis/reading/MeasuredCurve.h"
#include "presentation/messages/CurveReadMessages.h"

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

bool HoldsNoControlCharacter(const std::string& sentence) {
    for (const char c : sentence) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return false;
    }
    return !sentence.empty();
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
        Require(error.file() == "fuzz");
        Require(HoldsNoControlCharacter(tsc::CurveReadErrorEnglish(error)));
        Require(HoldsNoControlCharacter(tsc::CurveReadErrorJapanese(error)));
    }
    return 0;
}
