#pragma once
#include <QAccessible>

// A window that keyboard and mouse cannot reach while a modal dialog is up
// takes nothing from an assistive tool either: no action, no focus, no text,
// no value, no selection. Qt keeps the keyboard and the mouse away; a screen
// reader's bridge calls the controls' accessible interfaces directly, and
// every one of those is made through QAccessible's factories, where the
// guard stands in front of whatever Qt, a factory of ours or a plugin makes.
namespace ModalGuard {
// Once the application object exists (Desktop::setUp).
void install();
bool installed();

// A factory of the program's own accessible interfaces, asked before Qt's
// and still behind the guard (Qt asks the factory installed last first).
void installFactory(QAccessible::InterfaceFactory factory);
}
