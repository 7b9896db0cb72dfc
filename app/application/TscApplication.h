#pragma once

#include <QApplication>
#include <QTranslator>

namespace tsc::app {

// The application object: derives the title at creation, sets the icon and the
// desktop entry's name, gives the standard dialogs Japanese texts, and keeps
// exceptions from crossing Qt's event loop.
class TscApplication : public QApplication {
    Q_OBJECT

public:
    TscApplication(int& argc, char** argv);

    // An exception that escapes the delivery of an event goes to HandleException;
    // the event counts as handled and the loop goes on.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator m_qtTranslator;
};

}  // namespace tsc::app
