#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/PhysicalConstants.h"

// The eight parameters a run reads, the text each field starts with, and the
// constants of the computation.
namespace tsc {

// In reading order; the names are the symbols the window's labels show.
struct TscParameters {
    double S = 0;     // capacitor area, mm²
    double E = 0;     // activation energy, eV
    double V = 0;     // escape frequency, 1/s
    double B = 0;     // heating rate, K/min
    double n = 0;     // trapezoid subintervals, a real number, never rounded
    double N = 0;     // trap density, cm⁻²
    double To = 0;    // start temperature, K
    double Tend = 0;  // end temperature, K
};

inline constexpr int kParameterCount = 8;

// The fields' default texts, in reading order S, E, V, B, n, N, To, Tend, written
// with "." as the decimal separator.
inline constexpr std::array<const char*, kParameterCount> kDefaultFieldTexts = {
    "1", "0.8", "1e8", "2", "100", "1e13", "200", "400"};

// The default text of field `index` as the user must see it to have it read as
// a number: with `separator` in place of ".". Under a "," locale "0.8" is not a
// number, so a field or command line starting from the plain text would fail.
//   (1, '.') -> "0.8"   (1, ',') -> "0,8"   (2, ',') -> "1e8"
std::string DefaultFieldText(int index, char separator);

// Constants of every run.
// (k, q and the electronvolt are in PhysicalConstants.h.)
inline constexpr double kTemperatureStep = 1.0;  // dT, K

// Unit factors, each the extended value nearest to the exact factor. The heating
// rate is multiplied by 1/60 rather than divided by 60: the two can differ in the
// last bit, and the product is the value the results are defined by.
inline constexpr long double kSquareMillimetre = 1e-6L;
inline constexpr long double kPerMinute = 1.0L / 60.0L;
inline constexpr long double kPerSquareCentimetre = 10000.0L;

// Gives the text of field `index` (0 = S … 7 = Tend) at the moment it is asked for.
using FieldTextSource = std::function<std::string(int index)>;

// Fetches and converts the fields one at a time, in reading order, with the
// current LocaleDecimalSeparator. The first text that is not a number ends the
// reading with EConvertError (or EOverflow beyond the double range); the fields
// after it are never fetched.
TscParameters ReadTscParameters(const FieldTextSource& fieldText);

}  // namespace tsc
