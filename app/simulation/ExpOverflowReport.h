#pragma once

namespace tsc::app {

// The exponential's overflow report: "exp: OVERFLOW error" with the stop icon,
// captioned with the executable's file name (extension included), no owner,
// blocking every window of the application until dismissed; its text can be
// selected and copied.
void ShowExpOverflowReport();

}  // namespace tsc::app
