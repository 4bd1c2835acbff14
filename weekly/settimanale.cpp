#include "weekly/settimanale.h"
#include "app/shell.h"
#include "common/editor_stub.h"
#include <QCloseEvent>

TfrmSettimanale::TfrmSettimanale(QWidget* parent) : QWidget(parent)
{
    lblFile = EditorStub::layOut(this, QStringLiteral("frmSettimanale"), QStringLiteral(" Kalvenor - Programmazione turni"));
}

void TfrmSettimanale::closeEvent(QCloseEvent* event)
{
    event->accept();
    Shell::backToMainMenu(this);
}
