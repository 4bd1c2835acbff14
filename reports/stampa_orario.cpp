#include "reports/stampa_orario.h"
#include "reports/report_templates.h"

TfrmStampaOrario::TfrmStampaOrario(QWidget* owner)
    : QDialog(owner),
      dialog(this, {RecordPrint::Form::Print, ReportTemplates::orarioDiLavoro(), memoTable()})
{
    setObjectName(QStringLiteral("frmStampaOrario"));
}

QList<MemoSource> TfrmStampaOrario::memoTable()
{
    QList<MemoSource> memos;
    for (const char* field : {"Nome", "Periodo", "Sede", "Disposizioni", "Annotazioni"})
        memos << MemoSource::control(QStringLiteral("tit") + QLatin1String(field),
                                     QStringLiteral("txt") + QLatin1String(field));
    for (int k = 1; k <= 12; ++k) {
        const QString slot = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        for (const char* field : {"Inizio", "Fine", "Attivita"})
            memos << MemoSource::control(QStringLiteral("tit") + QLatin1String(field) + slot,
                                         QStringLiteral("txt") + QLatin1String(field) + slot);
    }
    return memos;
}

void TfrmStampaOrario::open(QWidget* owner)
{
    TfrmStampaOrario window(owner);
    window.exec();
}
