/*
 * Watches the application's events for a locale change, re-reads the shared decimal separator, and
 * signals only when the separator actually changed.
 */
#include "presentation/views/LocaleChangeWatcher.h"

#include <QCoreApplication>
#include <QEvent>

#include "core/LocaleDecimalSeparator.h"

namespace tsc {

LocaleChangeWatcher::LocaleChangeWatcher(QObject* parent) : QObject(parent) {
    // On the application object the filter sees events for every object, which is why eventFilter
    // checks `watched`.
    QCoreApplication::instance()->installEventFilter(this);
}

bool LocaleChangeWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange) {
        const char previous = LocaleDecimalSeparator();
        RefreshLocaleDecimalSeparator();
        if (LocaleDecimalSeparator() != previous)
            Q_EMIT DecimalSeparatorChanged(previous, LocaleDecimalSeparator());
    }
    // The event is never consumed, so it still reaches its receivers.
    return QObject::eventFilter(watched, event);
}

}  // namespace tsc
