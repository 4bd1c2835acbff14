#include "app/cambia_password.h"

#include "app/crypt.h"
#include "app/password.h"
#include "app/password_store.h"
#include "app/windows.h"
#include "base/look.h"
#include "base/messages.h"
#include "base/pictures.h"
#include "base/shown_lock_wait.h"
#include "base/textrules.h"
#include "common/controls/focus_highlight.h"
#include "common/controls/key_handler.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kFailure = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di modifica della password. "
    "Si consiglia di reinstallare il software.");
// Where no disk had room for the earlier store.
const QString kDiskFull = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di modifica della password. "
    "Accertarsi che sul disco ci sia spazio sufficiente.");
}

TfrmCambiaPassword::TfrmCambiaPassword(QWidget* parent) : QWidget(parent, Qt::Window | Look::kWithoutCloseButton)
{
    setObjectName(QStringLiteral("frmCambiaPassword"));
    setWindowTitle(QStringLiteral(" Modifica Password"));
    Look::verticalGradient(this, QColor(0xDD, 0xE6, 0xF0), Qt::white);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    addTitle(layout);
    addPasswordRows(layout);
    layout->addStretch();
    cmdEsci = Look::pushButton(this, QStringLiteral("cmdEsci"), QStringLiteral("Chiudi"));
    cmdOK = Look::pushButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdOK->setEnabled(false);
    layout->addLayout(Look::rowWithEnds(cmdEsci, cmdOK));
    lblMemory = Look::hiddenLabel(this, QStringLiteral("lblMemory"));

    setUpKeys();
    connectHandlers();
    setFixedSize(434, 371);
}

void TfrmCambiaPassword::addTitle(QBoxLayout* layout)
{
    auto* title = new QHBoxLayout;
    title->addWidget(Look::picture(this, QStringLiteral("imgLogo"), Pictures::logo(48)));
    title->addWidget(Look::picture(this, QStringLiteral("imgTitolo"), Pictures::title(QStringLiteral("Kalvenor"), 40)));
    title->addStretch();
    layout->addLayout(title);
    layout->addWidget(
        Look::label(this, QStringLiteral("lblRigo01"), QStringLiteral("Per cambiare la password, compilare i campi")));
    layout->addWidget(
        Look::label(this, QStringLiteral("lblRigo02"), QStringLiteral("sottostanti e premere il pulsante OK.")));
}

// The three masked edits under their captions, the key picture beside them.
void TfrmCambiaPassword::addPasswordRows(QBoxLayout* layout)
{
    auto* grid = new QGridLayout;
    auto addRow = [this, grid](int row, const QString& labelName, const QString& caption, const QString& editName,
                               const QString& effName) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(editName);
        edit->setEchoMode(QLineEdit::Password);
        edit->setFont(Look::verdana(14, true));
        QLabel* l = Look::label(this, labelName, caption);
        Look::setCaption(edit, l);
        grid->addWidget(l, row, 0);
        grid->addWidget(FocusHighlight::wrap(edit, effName), row, 1);
        return edit;
    };
    txtPasswordOld = addRow(0, QStringLiteral("lblRigo05"), QStringLiteral("Vecchia PW:"),
                            QStringLiteral("txtPasswordOld"), QStringLiteral("effPasswordOld"));
    txtPasswordNew = addRow(1, QStringLiteral("lblRigo06"), QStringLiteral("Nuova PW:"),
                            QStringLiteral("txtPasswordNew"), QStringLiteral("effPasswordNew"));
    txtConferma = addRow(2, QStringLiteral("lblRigo07"), QStringLiteral("Conferma nuova PW:"),
                         QStringLiteral("txtConferma"), QStringLiteral("effConferma"));
    grid->addWidget(Look::picture(this, QStringLiteral("imgChiave"), Pictures::key(72)), 0, 2, 3, 1, Qt::AlignCenter);
    layout->addLayout(grid);
}

void TfrmCambiaPassword::setUpKeys()
{
    KeyHandler::tabOrder({txtPasswordOld, txtPasswordNew, txtConferma, cmdEsci, cmdOK});
    KeyHandler::escapeCloses(this);  // as "Chiudi"
    KeyHandler::returnChain({txtPasswordOld, txtPasswordNew, txtConferma}, true);
}

void TfrmCambiaPassword::connectHandlers()
{
    for (QLineEdit* e : {txtPasswordOld, txtPasswordNew, txtConferma})
        connect(e, &QLineEdit::textChanged, this, &TfrmCambiaPassword::editsChange);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmCambiaPassword::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Look::centreOnScreen(this);
    for (QLineEdit* e : {txtPasswordOld, txtPasswordNew, txtConferma})
        forgetPassword(e);
    lblMemory->clear();
    txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Hidden, the window would keep the passwords until it is shown again.
    for (QLineEdit* e : {txtPasswordOld, txtPasswordNew, txtConferma})
        forgetPassword(e);
    forgetPassword(frmPassword->txtPassword);
    frmPassword->lblMemory->clear();
    frmPassword->show();
    frmPassword->txtPassword->setFocus();
}

void TfrmCambiaPassword::editsChange()
{
    cmdOK->setEnabled(!TextRules::isBlank(txtPasswordOld->text()) && !TextRules::isBlank(txtPasswordNew->text())
                      && !TextRules::isBlank(txtConferma->text()));
}

void TfrmCambiaPassword::cmdOKClick()
{
    QString stored;
    QByteArray storeBytes;
    try {
        stored = PasswordStore::read(&storeBytes);
    } catch (...) {
        Messages::plain(this, kFailure);
        return;
    }
    if (TextRules::trim(stored) != TextRules::trim(TextRules::upperAZ(txtPasswordOld->text()))) {
        Messages::plain(this, QStringLiteral("Attenzione: vecchia password errata."));
        forgetPassword(txtPasswordOld);
        txtPasswordOld->setFocus();
        return;
    }
    if (TextRules::trim(txtPasswordNew->text()) != TextRules::trim(txtConferma->text())) {
        Messages::plain(this, QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                             "E' necessario reinserire entrambi i valori."));
        forgetPassword(txtPasswordNew);
        forgetPassword(txtConferma);
        txtPasswordNew->setFocus();
        return;
    }
    const QString newPassword = TextRules::trim(TextRules::upperAZ(txtPasswordNew->text()));
    if (!TCrypt::fitsScrambler(newPassword)) {
        Messages::plain(this, QStringLiteral(
                                  "Attenzione: la nuova password può contenere al massimo 255 caratteri, "
                                  "scelti tra le lettere, le cifre e i simboli dell'alfabeto latino occidentale."));
        txtPasswordNew->setFocus();
        return;
    }
    // The store may be held by another workstation's change for a while.
    bool lackedRoom = false;
    bool changed;
    {
        const ShownLockWait shown(this);
        changed = PasswordStore::change(storeBytes, newPassword, &lackedRoom);
    }
    if (!changed) {
        Messages::plain(this, lackedRoom ? kDiskFull : kFailure);
        return;
    }
    Messages::plain(this, QStringLiteral("Modifica della password completata con successo."));
    close();
}
