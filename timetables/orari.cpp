#include "timetables/orari.h"
#include "app/shell.h"
#include "common/editor_stub.h"
#include <QCloseEvent>

TfrmOrari::TfrmOrari(QWidget* parent) : QWidget(parent)
{
    lblFile = EditorStub::layOut(this, QStringLiteral("frmOrari"), QStringLiteral(" Kalvenor - Impostazione Orari"));
}

void TfrmOrari::closeEvent(QCloseEvent* event)
{
    event->accept();
    Shell::backToMainMenu(this);
}
