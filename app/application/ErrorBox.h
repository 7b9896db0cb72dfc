#pragma once

#include <QString>
#include <exception>
#include <utility>

namespace tsc::app {

// The application's error box: the stop icon, one OK button, the application's
// title as caption and the message with the full-stop rule (WithFullStop), as
// plain text that can be selected and copied. It has no owner and blocks every
// window of the application until dismissed.
void ShowErrorBox(const QString& message);

// Shows any exception in the error box; an EAbort included (start-up failures).
void ShowException(const std::exception_ptr& error);

// An error the caller has no sentence of its own for. The application's own
// errors and a lack of memory are said as everywhere in the window; anything
// else gets `leadIn`, with the library's text as the detail a bug report needs.
void ShowUnforeseen(const std::exception_ptr& error, const QString& leadIn);

// What happens to an exception that escapes an event handler: a pressed control
// is released, an EAbort is dropped silently, anything else is shown.
void HandleException(const std::exception_ptr& error);

// Runs an event handler so that no exception leaves it into Qt's dispatch.
template <typename Handler>
void CallEventHandler(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

}  // namespace tsc::app
