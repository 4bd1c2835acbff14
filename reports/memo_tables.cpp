#include "reports/memo_tables.h"

#include "base/textrules.h"

namespace MemoTables {
namespace {
QString slot(int k) { return TextRules::two(k); }

// "titX" shows "txtX", for each field name.
void same(QList<MemoSource>& memos, std::initializer_list<const char*> fields, const QString& suffix = QString())
{
    for (const char* field : fields)
        memos << MemoSource::control(QStringLiteral("tit") + QLatin1String(field) + suffix,
                                     QStringLiteral("txt") + QLatin1String(field) + suffix);
}
}

QList<MemoSource> orario()
{
    QList<MemoSource> memos;
    same(memos, {"Nome", "Periodo", "Sede", "Disposizioni", "Annotazioni"});
    for (int k = 1; k <= 12; ++k)
        same(memos, {"Inizio", "Fine", "Attivita"}, slot(k));
    return memos;
}

QList<MemoSource> turno()
{
    QList<MemoSource> memos;
    same(memos, {"Nome"});
    memos << MemoSource{QStringLiteral("titData"), QStringLiteral("DATA:  {txtData} ")};
    same(memos, {"Periodo", "Sede", "Disposizioni", "Annotazioni"});
    for (int k = 1; k <= 12; ++k)
        same(memos, {"Inizio", "Fine", "Attivita"}, slot(k));
    for (int k = 1; k <= 12; ++k)
        same(memos, {"Lavoratore"}, slot(k));
    return memos;
}

QList<MemoSource> settimanale()
{
    QList<MemoSource> memos;
    same(memos, {"Nome"});
    memos << MemoSource{QStringLiteral("titData"),
                        QStringLiteral("SETTIMANA DAL  {txtDataInizio}  AL  {txtDataFine} ")};
    same(memos, {"Sede", "Disposizioni", "Annotazioni"});
    for (int k = 1; k <= 12; ++k)
        same(memos, {"Inizio", "Fine"}, slot(k));
    for (const char* day : {"Lun", "Mar", "Mer", "Gio", "Ven", "Sab", "Dom"})
        for (int k = 1; k <= 12; ++k)
            same(memos, {day}, slot(k));
    return memos;
}

QList<MemoSource> lavoratore()
{
    QList<MemoSource> memos;
    memos << MemoSource{QStringLiteral("txtIstruttore"), QStringLiteral("{txtCognome} {txtNome}")};
    auto own = [&memos](std::initializer_list<const char*> names) {
        for (const char* name : names)
            memos << MemoSource::control(QLatin1String(name), QLatin1String(name));
    };
    own({"txtCodFisc", "txtSesso", "txtDataNasc"});
    memos << MemoSource{QStringLiteral("txtComuneNasc"), QStringLiteral("{txtComuneNasc} {txtProvNasc}")};
    own({"txtIva", "txtIndirizzo", "txtCap"});
    memos << MemoSource{QStringLiteral("txtComuneRes"), QStringLiteral("{txtComuneRes} {txtProvRes}")};
    own({"txtStato",         "txtFamiliari", "txtRecapito",   "txtTelCasa",     "txtTelCel",    "txtTelUff",
         "txtFax",           "txtEmail",     "txtQualifiche", "txtProfessione", "txtIban",      "txtIntestatario",
         "txtBanca",         "txtCarta",     "txtScadeCarta", "txtProdotti",    "txtPagamento", "txtNote",
         "txtTipoDoc",       "txtNumDoc",    "txtEnteRil",    "txtDataRil",     "txtDataSca",   "txtCodice",
         "txtCategoria",     "txtZona",      "txtAcquisto",   "txtDecorrenza",  "txtScadenza",  "txtTotale",
         "txtFrazionamento", "txtRata"});
    return memos;
}
}
