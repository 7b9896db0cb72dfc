#include "app/application/ApplicationIcon.h"

#include <QString>

// The pictures are compiled into the static library of the window; without
// this reference the linker would leave them out of the program.
static void InitApplicationIconResource() {
    Q_INIT_RESOURCE(ApplicationIcon);
}

namespace tsc::app {

QIcon ApplicationIcon() {
    InitApplicationIconResource();
    QIcon icon;
    for (const int size : kApplicationIconSizes)
        icon.addFile(QStringLiteral(":/icons/tscsim-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace tsc::app
