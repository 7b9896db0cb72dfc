#pragma once

#include <QObject>

namespace tsc {

// Takes the decimal separator again (RefreshLocaleDecimalSeparator) whenever
// the application is told that the desktop's locale settings changed. Lines
// appended afterwards use the new separator; lines already shown keep theirs.
class LocaleChangeWatcher : public QObject {
    Q_OBJECT

public:
    explicit LocaleChangeWatcher(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tsc
