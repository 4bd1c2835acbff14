#include "app/guida.h"
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmGuida::TfrmGuida(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmGuida"));
    auto* layout = new QVBoxLayout(this);
    lblTitolo = new QLabel(this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    txtGuida = new QPlainTextEdit(this);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setReadOnly(true);
    layout->addWidget(lblTitolo);
    layout->addWidget(txtGuida);
}

void TfrmGuida::open(QWidget* owner, const QString& title, const QString& text)
{
    TfrmGuida guida(owner);
    guida.lblTitolo->setText(title);
    guida.txtGuida->setPlainText(text);
    guida.exec();
}

namespace HelpTexts {
QString overviewTitle() { return QStringLiteral("Uno sguardo a Kalvenor."); }
QString overview() { return QString(); }
QString calendarTitle() { return QStringLiteral("Applicazione Calendario Turni."); }
QString calendar() { return QString(); }
QString timetableTitle() { return QStringLiteral("Applicazione Impostazione Orari."); }
QString timetable() { return QString(); }
}
