#pragma once

#include <QString>

class QFileDevice;

namespace tsc {

// Why `file` could not be written to `path`, in a few plain Japanese words for
// the error box: the usual causes by name, anything else with Qt's own English
// text kept as the detail.
QString SaveFailureReason(const QString& path, const QFileDevice& file);

}  // namespace tsc
