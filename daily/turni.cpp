#include "daily/turni.h"
#include "app/shell.h"
#include "common/editor_stub.h"
#include <QCloseEvent>

TfrmTurni::TfrmTurni(QWidget* parent) : QWidget(parent)
{
    lblFile = EditorStub::layOut(this, QStringLiteral("frmTurni"), QStringLiteral(" Kalvenor - Programmazione turni"));
}

void TfrmTurni::closeEvent(QCloseEvent* event)
{
    event->accept();
    Shell::backToMainMenu(this);
}
