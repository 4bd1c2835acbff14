#pragma once
#include "base/modal_dialog.h"
#include "personnel/check_window.h"

#include <QDialog>
#include <QLineEdit>

// The four identifier checks of a worker's card, each a description of the
// one check window. The opener hands over the text to check; nothing is
// written back. open() runs the dialog modally, owned by the opener, and
// destroys it when it closes; the opener's window then has its focus back.
enum class IdentifierCheck { PartitaIva, CodFisc, Carta, Iban };

CheckDescription checkDescription(IdentifierCheck which);

template <IdentifierCheck Which>
class TfrmCheck : public QDialog {
public:
    explicit TfrmCheck(QWidget* owner) : QDialog(owner), window_(this, checkDescription(Which)) {}

    static CheckDescription description() { return checkDescription(Which); }
    static void open(QWidget* owner, const QString& text)
    {
        ModalDialog<TfrmCheck> form(owner);
        form->window_.prefill(text);
        form.exec();
    }
    CheckWindow& window() { return window_; }

private:
    CheckWindow window_;
};

using TfrmPartitaIva = TfrmCheck<IdentifierCheck::PartitaIva>;
using TfrmCodFisc = TfrmCheck<IdentifierCheck::CodFisc>;
using TfrmCarta = TfrmCheck<IdentifierCheck::Carta>;
using TfrmIban = TfrmCheck<IdentifierCheck::Iban>;
