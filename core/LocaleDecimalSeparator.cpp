/*
 * Holds the one process-wide decimal separator in an atomic byte, read from the user's numeric
 * locale on first use. Later refreshes or explicit settings overwrite it, with relaxed loads and
 * stores, since only the byte itself is shared.
 */
#include "LocaleDecimalSeparator.h"

#include <langinfo.h>
#include <locale.h>

#include <atomic>
#include <cstring>

namespace tsc {

namespace {

char ReadFromEnvironment() {
    // A locale object of our own: the process-wide locale is left untouched.
    locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    // A radix of more than one byte, or none, falls back to '.'.
    const char separator = (radix != nullptr && std::strlen(radix) == 1) ? radix[0] : '.';
    freelocale(locale);
    return separator;
}

std::atomic<char>& Current() {
    // Initialised once, on the first call from any thread.
    static std::atomic<char> separator{ReadFromEnvironment()};
    return separator;
}

}  // namespace

char LocaleDecimalSeparator() {
    return Current().load(std::memory_order_relaxed);
}

// Overwrites any separator set explicitly before.
void RefreshLocaleDecimalSeparator() {
    Current().store(ReadFromEnvironment(), std::memory_order_relaxed);
}

void SetLocaleDecimalSeparator(char separator) {
    Current().store(separator, std::memory_order_relaxed);
}

}  // namespace tsc
