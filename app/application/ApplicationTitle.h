#pragma once

#include <QString>

namespace tsc::app {

// The application's title, made from the executable's path: the file name after
// the last "/", cut at its first ".", every character after the first in lower
// case (the first keeps its case):
//   "/opt/bin/tscsim" -> "tscsim"    "/x/ABC.Test.exe" -> "Abc"    "/x/TscSim" -> "Tscsim"
QString TitleFromExecutablePath(const QString& executablePath);

// The title of this process, derived once from its executable's path: the
// caption of every error box.
QString ApplicationTitle();

}  // namespace tsc::app
