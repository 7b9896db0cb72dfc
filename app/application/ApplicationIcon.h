#pragma once

#include <QIcon>
#include <array>

namespace tsc::app {

// The sizes in pixels of the icon's pictures: those the desktops' icon themes
// look up, each drawn for its size rather than scaled by Qt.
inline constexpr std::array<int, 8> kApplicationIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The application's icon, the same pictures that are installed for the
// desktop, built into the program so that the window has it wherever it runs.
QIcon ApplicationIcon();

}  // namespace tsc::app
