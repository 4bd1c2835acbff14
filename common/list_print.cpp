#include "common/list_print.h"

namespace ListPrint {
void print(const QString& title, const QStringList& lines, QWidget* parent)
{
    // Waits for the report layer's list template.
    Q_UNUSED(title);
    Q_UNUSED(lines);
    Q_UNUSED(parent);
}
}
