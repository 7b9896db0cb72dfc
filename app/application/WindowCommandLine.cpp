/*
 * Parses the window program's arguments into an action or a list of measured curves, and hands the
 * curves to the form's fit page. Parsing stops at the first help, version or unknown option and
 * returns its text with no files. Before that point, and after "--", every argument that is not an
 * option is collected in order. OpenFromCommandLine passes the whole list at once.
 */
#include "app/application/WindowCommandLine.h"

#include <QMetaObject>

#include "app/application/ErrorBox.h"
#include "app/simulation/TForm1.h"

namespace tsc::app {

namespace {

const char* const kUsage =
    "Usage: tscsim [OPTION]... [FILE]...\n"
    "Opens the tscsim window. Each FILE, a measured TSC or glow curve (CSV or\n"
    "text), opens on the page \"フィット\" as if they had been dropped on the\n"
    "window; several files are curves of one sample at several heating rates.\n"
    "\n"
    "  -h, --help   show this help and exit\n"
    "  --version    show the version and exit\n"
    "  --           end of the options: what follows is a file name\n"
    "\n"
    "Qt's own options, such as -platform NAME and -style NAME, are accepted too.\n";

// Builds the early results of parsing; their file list stays empty.
WindowCommandLine Outcome(WindowCommandLine::Action action, const QString& text) {
    WindowCommandLine result;
    result.action = action;
    result.text = text;
    return result;
}

}  // namespace

WindowCommandLine ParseWindowCommandLine(const QStringList& arguments, const QString& version) {
    WindowCommandLine result;
    bool optionsEnded = false;
    // Starts at 1 because arguments[0] is the program's name. Example: "a.csv -- -x --help" gives
    // the files a.csv, -x and --help.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-" is a name like any other; nothing is read from stdin.
        if (optionsEnded || !argument.startsWith(u'-') || argument == QStringLiteral("-")) {
            result.files.append(argument);
        } else if (argument == QStringLiteral("--")) {
            optionsEnded = true;
        } else if (argument == QStringLiteral("-h") || argument == QStringLiteral("--help")) {
            // Returns at once, so later arguments are never examined: "-h --bad" is help, while
            // "--bad -h" is a usage error.
            return Outcome(WindowCommandLine::Action::Help, QString::fromUtf8(kUsage));
        } else if (argument == QStringLiteral("--version")) {
            return Outcome(WindowCommandLine::Action::Version,
                           QStringLiteral("tscsim %1\n").arg(version));
        } else {
            // Any other argument that starts with "-", such as "-x" or "--frobnicate", is unknown.
            return Outcome(
                WindowCommandLine::Action::UsageError,
                QStringLiteral("unknown option '%1'\nTry 'tscsim --help'.\n").arg(argument));
        }
    }
    return result;
}

void OpenFromCommandLine(TForm1& form, const QStringList& files) {
    // The whole list goes to the form in one call, in command-line order.
    if (!files.isEmpty())
        form.OpenOnFitPage(files);
}

}  // namespace tsc::app
