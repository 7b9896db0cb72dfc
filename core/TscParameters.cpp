/*
 * Reads the eight parameter fields as numbers in reading order, and gives each field's default
 * text with the locale's decimal separator in place of ".".
 */
#include "TscParameters.h"

#include <algorithm>

#include "LocaleDecimalSeparator.h"
#include "TextToFloat.h"

namespace tsc {

std::string DefaultFieldText(int index, char separator) {
    std::string text = kDefaultFieldTexts[index];
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

TscParameters ReadTscParameters(const FieldTextSource& fieldText) {
    TscParameters p;
    // Index i writes to the i-th pointer, so this order must match kDefaultFieldTexts and the
    // field indices. A throwing field leaves the later members unset.
    double* const members[kParameterCount] = {&p.S, &p.E, &p.V, &p.B, &p.n, &p.N, &p.To, &p.Tend};
    for (int index = 0; index < kParameterCount; ++index)
        *members[index] = TextToFloat(fieldText(index), LocaleDecimalSeparator());
    return p;
}

}  // namespace tsc
