#pragma once

#include <string_view>

#include "core/TscCalculationState.h"

class QPlainTextEdit;

namespace tsc {

// The results listing shown in a text editor the user may also type into.
// Every line goes to the end of the text, whatever the caret and selection,
// by the rule of ListingInsertion; afterwards the caret stands right after it.
// An insertion cannot be undone: undoing it would put the user's edits and the
// appended lines out of step.
class ListingView {
public:
    // Gives the editor the listing's initial text. The editor keeps its default of
    // no block limit (setting one would also switch off the user's undo).
    explicit ListingView(QPlainTextEdit* editor);

    void AppendLine(std::string_view line);
    void AppendPoint(const TscPoint& point);

private:
    QPlainTextEdit* m_editor;
};

}  // namespace tsc
