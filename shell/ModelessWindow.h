#pragma once

class QWidget;

namespace quellix {

// Shows a modeless window (help, calculator) so that the user can work in it even while a modal
// window such as the wizard is open: the window is made transient for the modal window that is
// active at that moment, which lifts the modal block for it, and otherwise for its own parent's
// window. Then it is shown, raised and activated.
void ShowModeless(QWidget* window);

} // namespace quellix
