#pragma once

#include <string>
#include <vector>

// The texts under the chart's axis ticks.
namespace tsc {

// The chart's number pattern "#,##0.###": the value rounded to 18 significant
// digits, then to three decimals (halves away from zero); digits grouped by
// three; decimals only as far as they are not zero. The group separator is ","
// ("." when the decimal separator itself is ","). Non-finite values read as in
// NumberToText.
//   1234.5 -> "1,234.5"   0.1 + 0.2 -> "0.3"   -2.0625 -> "-2.063"   3e-11 -> "0"
std::string FormatWithChartPattern(double value, char decimalSeparator);

// The labels of one axis's ticks, in ascending order. The chart pattern alone
// reads "0" under every tick of a current axis below a milliampere, so it is
// kept only where it shows the value of every tick (to within a billionth of
// the tick spacing); otherwise every tick of the axis is labelled with
// NumberToText, the listing's number form:
//   {200, 250, 300}          -> {"200", "250", "300"}
//   {0, 1e-11, 2e-11}        -> {"0", "1E-11", "2E-11"}
//   {0.0025, 0.005, 0.0075}  -> {"0.0025", "0.005", "0.0075"}   ("0.003" would be wrong)
std::vector<std::string> AxisTickLabels(const std::vector<double>& ticks, char decimalSeparator);

// The labels of an axis that shows value / 10^exponent (ShowCurrents), or of a
// logarithmic one: always in the listing's number form, of the true value
// tick × 10^exponent, the exponent moving the decimal point of the tick's own
// 15 digits:
//   {1, 2.5, 5}, exponent 300  -> {"1E300", "2.5E300", "5E300"}
//   {1e-20, 1e-15}, exponent 0 -> {"1E-20", "1E-15"}
std::vector<std::string> ListingFormTickLabels(const std::vector<double>& ticks,
                                               char decimalSeparator, int exponent);

}  // namespace tsc
