#include "app/application/TscApplication.h"

#include <QLibraryInfo>

#include "app/application/ApplicationIcon.h"
#include "app/application/ApplicationTitle.h"
#include "app/application/ErrorBox.h"

namespace tsc::app {

TscApplication::TscApplication(int& argc, char** argv) : QApplication(argc, argv) {
    ApplicationTitle();
    setApplicationVersion(QStringLiteral(TSCSIM_VERSION));
    // Every window and box without an icon of its own takes this one.
    setWindowIcon(ApplicationIcon());
    // The desktop matches the running window to its entry (and so its icon and
    // name) by this name, on Wayland and X11 alike.
    setDesktopFileName(QStringLiteral("tscsim"));
    // Every text of the window is Japanese, whatever the locale; the file dialog
    // and the boxes' buttons follow when the translation is installed.
    if (m_qtTranslator.load(QStringLiteral("qtbase_ja"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtTranslator);
}

bool TscApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(std::current_exception());
        return true;
    }
}

}  // namespace tsc::app
