#include "personnel/istruttori.h"
#include "app/shell.h"
#include "common/editor_stub.h"
#include <QCloseEvent>

TfrmIstruttori::TfrmIstruttori(QWidget* parent) : QWidget(parent)
{
    lblFile = EditorStub::layOut(this, QStringLiteral("frmIstruttori"), QStringLiteral(" Kalvenor - Anagrafica Lavoratori"));
}

void TfrmIstruttori::closeEvent(QCloseEvent* event)
{
    event->accept();
    Shell::backToMainMenu(this);
}
