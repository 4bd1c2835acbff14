#include "weekly/settimanale.h"
#include "common/editor_stub.h"

TfrmSettimanale::TfrmSettimanale(QWidget* parent) : QWidget(parent)
{
    lblFile = EditorStub::layOut(this, QStringLiteral("frmSettimanale"), QStringLiteral(" Kalvenor - Programmazione turni"));
}
