#pragma once
#include "common/records/record.h"

#include <QString>

// What the personnel windows say of a worker card beyond its fields.
namespace WorkerCard {

// "Dipendenti.pro" in the program folder.
QString archivePath();

// Surname and given name, each trimmed, joined by one blank.
QString name(const Record& card);
}
