/*
 * Turns exceptions into the application's error box. MessageOf maps each known exception type to
 * its Japanese sentence, and ShowException shows that sentence. ShowUnforeseen adds a lead-in for
 * other library exceptions. HandleException is the path for exceptions that escape event handlers:
 * it first frees the mouse and drops EAbort.
 */
#include "app/application/ErrorBox.h"

#include <QMessageBox>
#include <QWidget>
#include <new>

#include "analysis/fitting/FitTypes.h"
#include "analysis/reading/MeasuredCurve.h"
#include "app/application/ApplicationTitle.h"
#include "app/application/CopyableMessageText.h"
#include "core/Exceptions.h"
#include "core/LocaleDecimalSeparator.h"
#include "presentation/messages/CurveReadMessages.h"
#include "presentation/messages/ErrorMessageText.h"
#include "presentation/messages/FitMessages.h"

namespace tsc::app {

namespace {

QString MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const tsc::Exception& e) {
        return QString::fromStdString(e.Message());
    } catch (const analysis::CurveReadError& e) {
        return QString::fromStdString(CurveReadErrorJapanese(e));
    } catch (const analysis::FitError& e) {
        return QString::fromStdString(FitErrorJapanese(e, LocaleDecimalSeparator()));
    } catch (const analysis::FitCancelled&) {
        return QString::fromStdString(FitCancelledJapanese());
    } catch (const std::bad_alloc&) {
        return QStringLiteral("メモリが足りないため、処理を続けられません");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("予期しないエラーが発生しました");
    }
}

}  // namespace

void ShowErrorBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(),
                    QString::fromStdString(WithFullStop(message.toStdString())), QMessageBox::Ok);
    MakeTextCopyable(box);
    // The box has no parent and is application modal, so it blocks input to every window until OK
    // is pressed.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void ShowException(const std::exception_ptr& error) {
    ShowErrorBox(MessageOf(error));
}

void ShowUnforeseen(const std::exception_ptr& error, const QString& leadIn) {
    try {
        std::rethrow_exception(error);
    } catch (const tsc::Exception&) {
    } catch (const std::bad_alloc&) {
    } catch (const std::exception& e) {
        // With a std::runtime_error("x") and the lead-in "保存", the text is "保存: 予期しないエラーが発生しました
        // (x)".
        ShowErrorBox(QStringLiteral("%1: 予期しないエラーが発生しました (%2)")
                         .arg(leadIn, QString::fromUtf8(e.what())));
        return;
    } catch (...) {
    }
    ShowException(error);
}

void HandleException(const std::exception_ptr& error) {
    // Releasing the grab keeps a control that was pressed when the exception came from holding the
    // mouse while the box is open.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    try {
        std::rethrow_exception(error);
    } catch (const tsc::EAbort&) {
        return;
    } catch (...) {
    }
    ShowException(error);
}

}  // namespace tsc::app
