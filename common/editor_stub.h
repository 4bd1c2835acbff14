#pragma once
#include <QString>

class QLabel;
class QWidget;

// Lays out an editor window that is not built yet: its caption and the hidden
// register label, and a note that the archive comes later.
namespace EditorStub {
QLabel* layOut(QWidget* editor, const QString& name, const QString& caption);
}
