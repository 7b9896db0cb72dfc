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

Q_SIGNALS:
    // After the separator was taken again and differs from the one before.
    void DecimalSeparatorChanged(char previous, char current);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tsc
