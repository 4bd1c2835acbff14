#pragma once
#include "common/controls/input_rule.h"

#include <QString>

#include <functional>

class QChar;
class QLineEdit;
class QWidget;

// A field's input rule for every way that text enters it, not its keys only:
// a key, a paste (the context menu, Ctrl+V, the middle button), a drop, an
// input method, an assistive tool that sets or inserts text. It is the
// edit's validator, which Qt asks about every change of the text, a set one
// too; what the program itself writes (ControlText::ProgramWrite) passes as
// it is, and so does an undo, back to what the field held.
//
// What enters loses first the characters that the record cannot keep (see
// FixedText::keeps) and those that the keys refuse, with the blanks around
// them that would stand at either end of the field (a save drops those);
// then the text is trimmed and upper-cased as the rule says; then what
// entered is cut at the typing limit, a character never in half. An edit
// that the rule changes is taken back by Qt, and what the rule keeps of it
// enters in its place, so that the field's undo history stays whole and a
// paste stays one step of it. Text dragged here that the rule would not
// take whole is taken as a copy, never moved. Under a modal dialog the field
// takes nothing (see ModalGuard), and its caret and selection stay where
// they were: the program's own writes move them all the same.
//
// The guard's event filter must be the edit's first (see KeyHandler::inputRule).
namespace InputGuard {
// Whether a character may enter a field whose keys are `keys`.
bool accepts(QChar c, KeyHandler::InputRule::Keys keys);
// The rule over the edit; given again, it takes the new rule's keys and
// release, and its typing limit where it has one.
void guard(QLineEdit* edit, const KeyHandler::InputRule& rule);
// The typing limit that the edit's guard holds (0: none).
int typingLimit(const QLineEdit* edit);
// A read-only field that only the program fills (a date from the picker):
// nothing else changes it, an assistive tool included.
void programOnly(QLineEdit* edit);

// Why a field refused the character (one of those that the record cannot keep).
QString refusal(char32_t c);
// The guarded fields of the window tell `tell` why they refuse a character
// that the record cannot keep (an editor's status line); every refusal beeps.
// The refusal is over with the next edit that a field takes whole, or as the
// focus leaves a field: `tell` then gets an empty text.
void onRefusal(QWidget* window, std::function<void(const QString& why)> tell);
}
