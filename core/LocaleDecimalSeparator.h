#pragma once

// The one decimal separator that reading a field and writing a listing line both
// use: a single byte, process-wide.
namespace tsc {

// The separator in force now.
char LocaleDecimalSeparator();

// Takes the separator again from the user's numeric locale (LC_ALL, LC_NUMERIC,
// LANG): its radix character when that is a single byte, "." otherwise (no
// usable locale, or a multi-byte radix character). Called at start-up and when
// the desktop reports a locale change.
void RefreshLocaleDecimalSeparator();

// Sets the separator explicitly (the command line's --decimal-separator, tests).
void SetLocaleDecimalSeparator(char separator);

}  // namespace tsc
