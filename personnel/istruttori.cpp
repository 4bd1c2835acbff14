#include "personnel/istruttori.h"
#include "common/editor_stub.h"

TfrmIstruttori::TfrmIstruttori(QWidget* parent) : QWidget(parent)
{
    lblFile = EditorStub::layOut(this, QStringLiteral("frmIstruttori"), QStringLiteral(" Kalvenor - Anagrafica Lavoratori"));
}
