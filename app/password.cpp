#include "app/password.h"

#include "app/avvio.h"
#include "app/cambia_password.h"
#include "app/password_store.h"
#include "app/shell.h"
#include "app/windows.h"
#include "base/look.h"
#include "base/messages.h"
#include "base/pictures.h"
#include "base/textrules.h"
#include "common/controls/focus_highlight.h"
#include "common/controls/key_handler.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void forgetPassword(QLineEdit* edit) { edit->setText(QString()); }

TfrmPassword::TfrmPassword(QWidget* parent) : QWidget(parent, Qt::Window | Look::kWithoutCloseButton)
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral(" Kalvenor - Accesso al programma"));
    Look::verticalGradient(this, QColor(0xDD, 0xE6, 0xF0), Qt::white);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    addTitle(layout);
    layout->addSpacing(10);
    addFirstAccessNotice(layout);
    layout->addSpacing(10);
    addPasswordEntry(layout);
    layout->addSpacing(10);
    addBottomRow(layout);
    lblMemory = Look::hiddenLabel(this, QStringLiteral("lblMemory"));

    KeyHandler::tabOrder({txtPassword, cmdOK, cmdEsci, btnCambiaPassword});
    connectHandlers();
    setFixedSize(sizeHint().expandedTo(QSize(520, 0)));
}

void TfrmPassword::addTitle(QBoxLayout* layout)
{
    auto* title = new QHBoxLayout;
    title->addWidget(Look::picture(this, QStringLiteral("imgLogo"), Pictures::logo(56)));
    title->addWidget(Look::picture(this, QStringLiteral("imgTitolo"), Pictures::title(QStringLiteral("Kalvenor"), 48)));
    title->addStretch();
    layout->addLayout(title);
    layout->addWidget(Look::label(this, QStringLiteral("lblRigo01"),
                                  QStringLiteral("E' possibile proteggere l'accesso al programma")));
    layout->addWidget(
        Look::label(this, QStringLiteral("lblRigo02"), QStringLiteral("con una password di propria scelta.")));
}

void TfrmPassword::addFirstAccessNotice(QBoxLayout* layout)
{
    QLabel* rigo03 = Look::label(this, QStringLiteral("lblRigo03"),
                                 QStringLiteral("Per il primo accesso dopo ogni installazione del software,"));
    QLabel* rigo04 = Look::label(this, QStringLiteral("lblRigo04"),
                                 QStringLiteral("usare la password \"bravomelograno\" (senza le virgolette)."));
    for (QLabel* l : {rigo03, rigo04}) {
        l->setFont(Look::verdana(12));
        l->setStyleSheet(QStringLiteral("color: #DC143C;"));
        layout->addWidget(l);
    }
}

// The padlock beside the instruction, the password edit and "OK".
void TfrmPassword::addPasswordEntry(QBoxLayout* layout)
{
    auto* entry = new QHBoxLayout;
    entry->addWidget(Look::picture(this, QStringLiteral("imgPadlock"), Pictures::padlock(64)));
    auto* entryColumn = new QVBoxLayout;
    QLabel* rigo05 =
        Look::label(this, QStringLiteral("lblRigo05"), QStringLiteral("Immettere la password e premere OK."));
    rigo05->setFont(Look::verdana(12));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setFont(Look::verdana(14, true));
    rigo05->setBuddy(txtPassword);
    txtPassword->setAccessibleName(QStringLiteral("Password"));
    txtPassword->setAccessibleDescription(rigo05->text());
    entryColumn->addWidget(rigo05);
    auto* editRow = new QHBoxLayout;
    editRow->addWidget(FocusHighlight::wrap(txtPassword, QStringLiteral("effPassword")), 1);
    cmdOK = Look::pushButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdOK->setEnabled(false);
    editRow->addWidget(cmdOK);
    entryColumn->addLayout(editRow);
    entry->addLayout(entryColumn, 1);
    layout->addLayout(entry);
}

void TfrmPassword::addBottomRow(QBoxLayout* layout)
{
    cmdEsci = Look::pushButton(this, QStringLiteral("cmdEsci"), QStringLiteral("Esci"));
    btnCambiaPassword = Look::pushButton(this, QStringLiteral("btnCambiaPassword"), QStringLiteral("Cambia Password"));
    layout->addLayout(Look::rowWithEnds(cmdEsci, btnCambiaPassword));
}

void TfrmPassword::connectHandlers()
{
    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    KeyHandler::onReturn(txtPassword, [this] {
        if (!TextRules::isBlank(txtPassword->text()))
            cmdOKClick();
    });
    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
}

void TfrmPassword::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Look::centreOnScreen(this);
    txtPassword->setFocus();
}

void TfrmPassword::closeEvent(QCloseEvent* event)
{
    event->accept();
    Shell::terminate();
}

void TfrmPassword::txtPasswordChange() { cmdOK->setEnabled(!TextRules::isBlank(txtPassword->text())); }

void TfrmPassword::cmdOKClick()
{
    bool match = false;
    try {
        const QString stored = PasswordStore::read();  // stays in this function
        match = TextRules::trim(stored) == TextRules::trim(TextRules::upperAZ(txtPassword->text()));
    } catch (...) {
        Messages::plain(this,
                        QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della "
                                       "password. Si consiglia di reinstallare il software."));
        return;
    }
    if (match) {
        forgetPassword(txtPassword);
        Startup::ensureOtherWindows();
        frmAvvio->show();
        hide();
        return;
    }
    Messages::warning(this, QStringLiteral("Attenzione: password errata."));
    forgetPassword(txtPassword);
    txtPassword->setFocus();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    Startup::ensureOtherWindows();
    frmCambiaPassword->show();
    hide();
}

void TfrmPassword::cmdEsciClick() { close(); }
