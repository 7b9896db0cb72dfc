#pragma once

class QBoxLayout;
class QWidget;

namespace tsc::app {

// A window beside the main one (the fit's chart, a method's result) closes
// as such windows do: Esc and Ctrl+W anywhere in it, and its 「閉じる」 button
// at the bottom right, added to `layout`. Closing only hides it: it keeps its
// size and place for the next time.
void MakeClosable(QWidget* window, QBoxLayout* layout);

// A window takes the application's font, not its parent's: without the main
// window's Gothic, the digits beside Japanese text came from another font
// than the text.
void UseWindowFont(QWidget* window);

}  // namespace tsc::app
