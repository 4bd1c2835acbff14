#pragma once
#include "base/messages.h"

#include <QString>

#include <optional>

// The checks that a worker card must pass before it is saved, in their order.
namespace IstruttoriChecks {

// The texts of the edits that the checks read, as they stand on screen.
struct Card {
    QString cognome, nome, decorrenza, scadenza, preavviso;
};

struct Failure {
    Messages::Kind kind;
    QString text;
    QString focus;  // the field whose edit takes the focus; empty: the focus stays
};

// The first check that fails, or nothing when the card may be saved.
std::optional<Failure> firstFailure(const Card& card);
}
