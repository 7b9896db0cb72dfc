/*
 * Parses the window program's arguments into an action, and opens the named measured curve in the
 * form. ParseWindowCommandLine stops at the first help, version or unknown option and returns its
 * text; otherwise it gathers file names. OpenFromCommandLine opens only the first file. With more
 * than one, it first shows a box that names the files left out.
 */
#include "WindowCommandLine.h"

#include <QMetaObject>

#include "ErrorBox.h"
#include "TForm1.h"

namespace tsc::app {

namespace {

const char* const kUsage =
    "Usage: tscsim [OPTION]... [FILE]\n"
    "Opens the tscsim window. FILE, a measured TSC or glow curve (CSV or text),\n"
    "opens on the page \"フィット\" as if it had been dropped on the window.\n"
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
    if (files.isEmpty())
        return;
    // A single file opens directly, with no notice.
    if (files.size() == 1) {
        form.OpenOnFitPage(files.front());
        return;
    }
    QStringList others;
    for (qsizetype i = 1; i < files.size(); ++i)
        others.append(QStringLiteral("「%1」").arg(files[i]));
    const QString notice =
        QStringLiteral("測定データは一度に一つしか開けません: 最初の「%1」を開き、%2は開きません")
            .arg(files.front(), others.join(QStringLiteral("、")));
    // The box comes over the shown window; the file opens once it is dismissed,
    // so that a failure to read it is not a second box over the first.
    QMetaObject::invokeMethod(
        &form,
        [&form, notice, first = files.front()] {
            // The call is queued with &form as its context, so Qt drops it if the form is
            // destroyed first. The notice and the first name are captured as copies because
            // `files` may be gone by the time it runs. CallEventHandler keeps an exception from
            // the open out of Qt's dispatch.
            CallEventHandler([&] {
                ShowErrorBox(notice);
                form.OpenOnFitPage(first);
            });
        },
        Qt::QueuedConnection);
}

}  // namespace tsc::app
