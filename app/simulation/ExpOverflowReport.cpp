/*
 * Shows the exponential's overflow report as a critical box with an OK button, captioned with the
 * running executable's file name, application-modal, and with selectable, copyable text.
 */
#include "app/simulation/ExpOverflowReport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "app/application/CopyableMessageText.h"
#include "core/Exponential.h"

namespace tsc::app {

void ShowExpOverflowReport() {
    QMessageBox box(QMessageBox::Critical,
                    QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                    QString::fromUtf8(kExpOverflowReport), QMessageBox::Ok);
    MakeTextCopyable(box);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace tsc::app
