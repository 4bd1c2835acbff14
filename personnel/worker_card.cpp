#include "personnel/worker_card.h"

#include "base/program.h"
#include "personnel/istruttori_record.h"

namespace WorkerCard {

QString archivePath() { return Program::path(Dipendenti::fileName()); }

QString name(const Record& card) { return card.text("Cognome") + QLatin1Char(' ') + card.text("Nome"); }
}
