#include "common/editor_stub.h"
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

QLabel* EditorStub::layOut(QWidget* editor, const QString& name, const QString& caption)
{
    editor->setObjectName(name);
    editor->setWindowTitle(caption);
    editor->setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(editor);
    auto* note = new QLabel(QStringLiteral("Questo archivio non è ancora disponibile."), editor);
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
    auto* lblFile = new QLabel(editor);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    lblFile->hide();
    return lblFile;
}
