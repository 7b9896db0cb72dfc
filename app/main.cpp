// tscsim: the window program, optionally with a measured curve to open
// (WindowCommandLine.h). Exits with 0 whenever the window was to open, also
// after a failure during start-up, which is shown in the error box first;
// --help and --version exit with 0, a usage error with 2, without a window.

#include <QStringList>
#include <cstdio>
#include <exception>

#include "app/application/ErrorBox.h"
#include "app/application/TscApplication.h"
#include "app/application/WindowCommandLine.h"
#include "app/simulation/TForm1.h"

namespace {

using tsc::app::WindowCommandLine;

WindowCommandLine Parse(const QStringList& arguments) {
    return tsc::app::ParseWindowCommandLine(arguments, QStringLiteral(TSCSIM_VERSION));
}

int Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    return std::fflush(stream) == 0 && !std::ferror(stream) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    using Action = WindowCommandLine::Action;
    // --help and --version answer before Qt looks for a display, so that they
    // work without one. Qt's own options are not known yet: anything else waits.
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments.append(QString::fromLocal8Bit(argv[i]));
    const WindowCommandLine early = Parse(rawArguments);
    if (early.action == Action::Help || early.action == Action::Version)
        return Print(stdout, early.text);

    // Qt takes its own options (-platform, -style, ...) out of argv here.
    tsc::app::TscApplication application(argc, argv);
    const WindowCommandLine commandLine = Parse(QCoreApplication::arguments());
    if (commandLine.action == Action::Help || commandLine.action == Action::Version)
        return Print(stdout, commandLine.text);
    if (commandLine.action == Action::UsageError) {
        Print(stderr, QStringLiteral("tscsim: ") + commandLine.text);
        return 2;
    }
    try {
        tsc::app::TForm1 form;
        form.show();
        tsc::app::OpenFromCommandLine(form, commandLine.files);
        application.exec();
    } catch (...) {
        tsc::app::ShowException(std::current_exception());
    }
    return 0;
}
