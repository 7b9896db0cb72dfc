#pragma once

class QMessageBox;

namespace tsc::app {

// Lets the user take a box's message along, as message boxes allow elsewhere:
// the text can be selected with the mouse and the keyboard, and Ctrl+C copies
// the selected part, or the whole text when nothing is selected, wherever the
// focus is in the box. The text is shown as plain text: a quoted field text
// such as "<b>1</b>" appears as typed, never as markup.
void MakeTextCopyable(QMessageBox& box);

}  // namespace tsc::app
