#include "TextToFloat.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Exceptions.h"
#include "ExtendedArithmetic.h"

namespace tsc {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Exact decimal -> nearest extended, ties to even. glibc's strtold rounds
// correctly for any number of digits; the text handed to it is our own canonical
// "<digits>e<exponent>" with no separator, so the process locale cannot matter.
long double DecimalToExtended(const std::string& digits, long long exponent) {
    std::string canonical = digits + "e" + std::to_string(exponent);
    errno = 0;
    char* end = nullptr;
    return std::strtold(canonical.c_str(), &end);
}

}  // namespace

double TextToFloat(std::string_view text, char separator) {
    const auto notANumber = [&] { return NotANumberError(std::string(text)); };
    std::size_t pos = 0;
    const std::size_t size = text.size();

    // 1. Leading blanks.
    while (pos < size && text[pos] == ' ')
        ++pos;

    // 2. Sign.
    bool negative = false;
    if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    // 3. Mantissa: integer digits, separator, fraction digits.
    std::string digits;
    long long fractionDigits = 0;
    bool sawMantissa = false;
    while (pos < size && IsDigit(text[pos])) {
        digits += text[pos++];
        sawMantissa = true;
    }
    if (pos < size && text[pos] == separator) {
        ++pos;
        sawMantissa = true;
        while (pos < size && IsDigit(text[pos])) {
            digits += text[pos++];
            ++fractionDigits;
        }
    }
    if (!sawMantissa)
        throw notANumber();

    // 4. Exponent; stops taking digits once it has reached 500.
    long long exponent = 0;
    if (pos < size && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
            negativeExponent = text[pos] == '-';
            ++pos;
        }
        while (pos < size && IsDigit(text[pos])) {
            exponent = exponent * 10 + (text[pos++] - '0');
            if (exponent >= 500)
                break;
        }
        if (negativeExponent)
            exponent = -exponent;
    }

    // 5. Trailing blanks, then the end.
    while (pos < size && text[pos] == ' ')
        ++pos;
    if (pos != size)
        throw notANumber();

    long double magnitude = 0.0L;
    if (digits.find_first_not_of('0') != std::string::npos) {
        magnitude = DecimalToExtended(digits, exponent - fractionDigits);
        if (std::isinf(magnitude))
            throw notANumber();
    }
    const long double value = negative ? -magnitude : magnitude;
    return Store(value);
}

}  // namespace tsc
