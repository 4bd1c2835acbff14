#pragma once

class QWidget;

// A window that keyboard and mouse cannot reach while a modal dialog is up
// takes nothing from an assistive tool either. Qt blocks the input events
// and tells each blocked window (QEvent::WindowBlocked); the guard then
// disables the window, as every control's own accessible interface refuses
// an action and the focus to a disabled control, and stops its lists from
// choosing lines. The dialog, and a window opened from it, stay as they
// were. Once the window is no longer blocked, its enabled states, its focus
// and its lists are as the program left them.
//
// A field's text refuses what enters while its window is refused, and its
// caret and selection are put back as they move (see InputGuard); a cell of
// the export's grid refuses too (ExportModel). The text of a cell that Qt's
// own model holds and a value (a slider, a spin box) are changed by Qt's own
// interfaces without asking the control: no public means refuses them.
namespace ModalGuard {
// Once the application object exists (Desktop::setUp).
void install();

// Whether the widget's window is under a modal dialog, held refused now.
bool refuses(const QWidget* widget);
}
