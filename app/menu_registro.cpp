#include "app/menu_registro.h"
#include "app/avvio.h"
#include "common/guida.h"
#include "base/look.h"
#include "base/messages.h"
#include "base/program.h"
#include "base/textrules.h"
#include "app/windows.h"
#include "common/key_handler.h"
#include "daily/turni.h"
#include "weekly/settimanale.h"
#include "base/pictures.h"
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QLineEdit* yearEdit(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignCenter);
    e->setFont(Look::verdana(14, true));
    e->setMaxLength(4);
    e->setFixedWidth(90);
    return e;
}
}

TfrmMenuRegistro::TfrmMenuRegistro(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMenuRegistro"));
    setWindowTitle(QStringLiteral(" Kalvenor - Calendario Turni"));
    setWindowState(Qt::WindowMaximized);
    Look::verticalGradient(this, QColor(0x9F, 0xB8, 0xD6), Qt::white);

    auto* outer = new QVBoxLayout(this);
    auto* band = new QHBoxLayout;
    band->addWidget(Look::picture(this, QStringLiteral("imgLogo01"), Pictures::logo(56)));
    band->addWidget(Look::picture(this, QStringLiteral("imgLogo02"), Pictures::title(QStringLiteral("Kalvenor"), 48)));
    band->addStretch();
    band->addWidget(Look::picture(this, QStringLiteral("imgLogo03"), Pictures::calendar(56)));
    outer->addLayout(band);

    QLabel* info =
        Look::label(this, QStringLiteral("lblInformazioni"),
                    QStringLiteral("In questo ambiente è possibile effettuare una programmazione dei turni di lavoro "
                                   "in base a un calendario giornaliero oppure settimanale."));
    info->setWordWrap(true);
    info->setFont(Look::verdana(11));
    info->setStyleSheet(QStringLiteral("color: white; background-color: #1F4E8C; padding: 8px;"));
    outer->addWidget(info);
    outer->addStretch();

    auto* sections = new QGridLayout;
    auto addSection = [&](int row, const QString& ico, const QString& icoCal, const QString& intName,
                          const QString& header, const QString& titName, const QString& editName,
                          const QString& buttonName, QLineEdit*& edit, QPushButton*& button) {
        sections->addWidget(Look::picture(this, ico, Pictures::clock(48)), row, 0);
        sections->addWidget(Look::picture(this, icoCal, Pictures::calendar(48)), row, 1);
        QLabel* h = Look::label(this, intName, header);
        h->setFont(Look::verdana(13, true));
        sections->addWidget(h, row, 2);
        QLabel* t = Look::label(this, titName, QStringLiteral("Anno:"));
        t->setFont(Look::verdana(12));
        sections->addWidget(t, row, 3);
        edit = yearEdit(this, editName);
        // Two captions read "Anno:" and two buttons "Apri": the section's
        // header tells them apart.
        Look::setCaption(edit, t);
        edit->setAccessibleName(Look::spokenCaption(t->text()) + QStringLiteral(", ") + Look::spokenCaption(header));
        sections->addWidget(edit, row, 4);
        button = new QPushButton(QStringLiteral("Apri"), this);
        button->setObjectName(buttonName);
        button->setAccessibleName(button->text() + QStringLiteral(", ") + Look::spokenCaption(header));
        sections->addWidget(button, row, 5);
    };
    addSection(0, QStringLiteral("icoGiornaliera"), QStringLiteral("icoCalendario01"), QStringLiteral("intAnnoFatture"),
               QStringLiteral("Programmazione turni giornaliera:"), QStringLiteral("titAnnoFatture"),
               QStringLiteral("txtAnnoFatture"), QStringLiteral("btnApriFatture"), txtAnnoFatture, btnApriFatture);
    addSection(1, QStringLiteral("icoSettimanale"), QStringLiteral("icoCalendario02"),
               QStringLiteral("intAnnoRiepStats"), QStringLiteral("Programmazione turni settimanale:"),
               QStringLiteral("Label1"), QStringLiteral("txtAnnoSet"), QStringLiteral("btnApriAnnoSet"), txtAnnoSet,
               btnApriAnnoSet);
    auto* centre = new QHBoxLayout;
    centre->addStretch();
    centre->addLayout(sections);
    centre->addStretch();
    outer->addLayout(centre);
    outer->addStretch();

    auto* bottom = new QHBoxLayout;
    QToolButton* imgGuida = Look::imageButton(this, QStringLiteral("imgGuida"),
                                              Look::standard(QStyle::SP_DialogHelpButton), QStringLiteral("Guida"), 32);
    imgGuida->setText(QStringLiteral("Guida"));
    imgGuida->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QToolButton* imgEsci = Look::imageButton(this, QStringLiteral("imgEsci"),
                                             Look::standard(QStyle::SP_DialogCloseButton), QStringLiteral("Esci"), 32);
    imgEsci->setText(QStringLiteral("Esci"));
    imgEsci->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bottom->addWidget(imgGuida);
    bottom->addStretch();
    bottom->addWidget(imgEsci);
    outer->addLayout(bottom);

    lblMemory = new QLabel(QStringLiteral("avvio"), this);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    KeyHandler::tabOrder({txtAnnoFatture, btnApriFatture, txtAnnoSet, btnApriAnnoSet, imgGuida, imgEsci});
    KeyHandler::digitsOnly(txtAnnoFatture);
    KeyHandler::digitsOnly(txtAnnoSet);
    KeyHandler::returnChain({txtAnnoFatture, btnApriFatture}, false);
    KeyHandler::returnChain({txtAnnoSet, btnApriAnnoSet}, false);

    connect(btnApriFatture, &QPushButton::clicked, this, &TfrmMenuRegistro::btnApriFattureClick);
    connect(btnApriAnnoSet, &QPushButton::clicked, this, &TfrmMenuRegistro::btnApriAnnoSetClick);
    connect(imgGuida, &QToolButton::clicked, this, &TfrmMenuRegistro::imgGuidaClick);
    connect(imgEsci, &QToolButton::clicked, this, &QWidget::close);
}

void TfrmMenuRegistro::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const QString year = Program::today().toString(QStringLiteral("yyyy"));
    txtAnnoFatture->setText(year);
    txtAnnoSet->setText(year);
    lblMemory->setText(QStringLiteral("avvio"));
    txtAnnoFatture->setFocus();
}

bool TfrmMenuRegistro::openRegister(QLineEdit* year, QWidget* editor, QLabel* editorFile, const QString& extension,
                                    const QString& token)
{
    if (year->text().size() != 4) {
        Messages::warning(this, QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
        year->setFocus();
        return false;
    }
    const QString trimmed = TextRules::trim(year->text());
    editorFile->setText(Program::folder() + trimmed + extension);
    editor->setWindowTitle(QStringLiteral(" Kalvenor - Programmazione turni anno ") + trimmed);
    lblMemory->setText(token);
    close();
    return true;
}

void TfrmMenuRegistro::btnApriFattureClick()
{
    openRegister(txtAnnoFatture, frmTurni, frmTurni->lblFile, QStringLiteral(".ore"), QStringLiteral("registro"));
}

void TfrmMenuRegistro::btnApriAnnoSetClick()
{
    openRegister(txtAnnoSet, frmSettimanale, frmSettimanale->lblFile, QStringLiteral(".set"),
                 QStringLiteral("settimanale"));
}

void TfrmMenuRegistro::imgGuidaClick() { TfrmGuida::open(this, HelpTexts::calendarTitle(), HelpTexts::calendar()); }

void TfrmMenuRegistro::closeEvent(QCloseEvent* event)
{
    event->accept();
    const QString token = TextRules::trim(lblMemory->text());
    QWidget* next = nullptr;
    if (token == QLatin1String("avvio"))
        next = frmAvvio;
    else if (token == QLatin1String("registro"))
        next = frmTurni;
    else if (token == QLatin1String("settimanale"))
        next = frmSettimanale;
    if (next)
        next->show();
    hide();
}
