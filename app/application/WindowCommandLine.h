#pragma once

#include <QString>
#include <QStringList>

namespace tsc::app {

class TForm1;

// What the window program is asked for by the arguments that Qt has left,
// the program's name first:
//   tscsim                     -> open the window
//   tscsim curve.csv           -> open the window with curve.csv on the page 「フィット」
//   tscsim a.csv b.csv         -> the same with a.csv; b.csv is said not to open
//   tscsim -- -odd.csv         -> "--" ends the options: -odd.csv is a file
//   tscsim --help, -h          -> the usage on stdout, no window
//   tscsim --version           -> "tscsim 1.0" on stdout, no window
//   tscsim --frobnicate        -> a usage error on stderr, no window
struct WindowCommandLine {
    enum class Action { OpenWindow, Help, Version, UsageError };
    Action action = Action::OpenWindow;
    // The measured curves named, in the order given (OpenWindow).
    QStringList files;
    // The text to print, ending in a line break (Help, Version, UsageError).
    QString text;
};

// `version` is the program's version for --version.
WindowCommandLine ParseWindowCommandLine(const QStringList& arguments, const QString& version);

// Opens `files` on the page 「フィット」 as files dropped on the window open,
// once the events under way are done. None: nothing.
void OpenFromCommandLine(TForm1& form, const QStringList& files);

}  // namespace tsc::app
