#include "TscApplication.h"

#include <QLibraryInfo>

#include "ApplicationTitle.h"
#include "ErrorBox.h"

namespace tsc::app {

TscApplication::TscApplication(int& argc, char** argv) : QApplication(argc, argv) {
    ApplicationTitle();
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
