#pragma once
#include "common/key_handler.h"

#include <QList>

class QChar;
class QLineEdit;
class QWidget;

// A field's input rule for every way that text enters it, not its keys only:
// a paste (the context menu, Ctrl+V, the middle button), a drop, an input
// method, an assistive tool that sets or inserts text. It is the edit's
// validator, which Qt asks about every change of the text, a set one too;
// what the program itself writes (ControlText::ProgramWrite) passes as it is.
namespace InputGuard {
// Whether a character may enter a field whose keys are `keys`.
bool accepts(QChar c, KeyHandler::InputRule::Keys keys);
// The rule over the edit. While a key is down in one of `watched` (the edit,
// or the combo box that hands its keys to it), the trimming and upper-casing
// wait for the key's release, as KeyHandler::inputRule sets them; what
// enters still loses the characters that the keys refuse.
void guard(QLineEdit* edit, const QList<QWidget*>& watched, const KeyHandler::InputRule& rule);
// A read-only field that only the program fills (a date from the picker):
// nothing else changes it, an assistive tool included.
void programOnly(QLineEdit* edit);
}
