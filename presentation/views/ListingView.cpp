#include "presentation/views/ListingView.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "presentation/listing/PointLine.h"
#include "presentation/listing/ResultListing.h"

namespace tsc {

ListingView::ListingView(QPlainTextEdit* editor) : m_editor(editor) {
    m_editor->setPlainText(QString::fromStdString(InitialListingText()));
    m_editor->moveCursor(QTextCursor::End);
}

void ListingView::AppendLine(std::string_view line) {
    QTextDocument* document = m_editor->document();
    // The last line alone decides the rule: it is empty exactly when the text is
    // empty or ends with a line break. Looking at it keeps each append O(line).
    const std::string lastLine = document->lastBlock().text().toStdString();
    const QString insertion = QString::fromStdString(ListingInsertion(lastLine, line));

    const bool undoEnabled = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(insertion);
    document->setUndoRedoEnabled(undoEnabled);
    m_editor->setTextCursor(cursor);
}

void ListingView::AppendPoint(const TscPoint& point) {
    AppendLine(FormatPointLine(point));
}

}  // namespace tsc
