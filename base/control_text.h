#pragma once
#include <QString>

class QWidget;

// The text of a window's control, whatever its kind (edit, combo, label,
// memo): how records, prints and pickers read and write the controls by name.
namespace ControlText {
QString of(const QWidget* control);  // empty for a control that holds no text
// Which end of a text longer than its edit shows: the start, as a stored
// record shows; or the end, where it is what matters (a file's path).
enum class Shown { Start, End };
// An edit holds all of the text, whatever its typing limit, with the caret
// at the end that shows. The write is the program's own (ProgramWrite).
void set(QWidget* control, const QString& text, Shown shown = Shown::Start);

// While one lives, what is written into the controls is the program's own (a
// record read from the archive, a picker's choice, a default): no field's
// input rule changes or refuses it, so that a record shows as it is stored.
class ProgramWrite {
public:
    ProgramWrite();
    ~ProgramWrite();
    ProgramWrite(const ProgramWrite&) = delete;
    ProgramWrite& operator=(const ProgramWrite&) = delete;
};
bool programWriting();
}
