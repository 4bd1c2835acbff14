#include "common/records/archive_messages.h"

#include "base/messages.h"

namespace ArchiveMessages {
QString accessError()
{
    return Messages::joinSentences(QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio."),
                                   QStringLiteral("Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                                  "installazione del programma."));
}
QString emptyArchive() { return QStringLiteral("L'archivio non contiene nessuna scheda."); }
QString saved()
{
    return QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
}
QString inserted() { return QStringLiteral("La scheda corrente è stata inserita in archivio."); }
QString duplicateNotSaved()
{
    return QStringLiteral(
        "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata "
        "inserita in archivio.");
}
QString duplicated()
{
    return Messages::joinSentences(QStringLiteral(
                                       "E' ora possibile apportare le proprie modifiche alla scheda corrente."),
                                   QStringLiteral("Al termine premere Salva per inserire la scheda in archivio."));
}
}
