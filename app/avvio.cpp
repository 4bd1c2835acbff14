#include "app/avvio.h"
#include "common/guida.h"
#include "base/look.h"
#include "app/menu_registro.h"
#include "base/misc.h"
#include "base/modal_dialog.h"
#include "base/regional.h"
#include "app/shell.h"
#include "app/splash.h"
#include "app/windows.h"
#include "common/clickable_label.h"
#include "common/key_handler.h"
#include "personnel/istruttori.h"
#include "timetables/orari.h"
#include "base/pictures.h"
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
ClickableLabel* clickable(QWidget* parent, const QString& name, const QString& accessibleName)
{
    auto* l = new ClickableLabel(parent);
    l->setObjectName(name);
    l->setAccessibleName(accessibleName);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

struct Area {
    QString key;      // Anagrafica, Orari, Calendario
    QString caption;  // the caption bar
    QString description;
    QPixmap picture;
};
}

TfrmAvvio::TfrmAvvio(QWidget* parent) : QWidget(parent)
{
    Regional::apply();
    setObjectName(QStringLiteral("frmAvvio"));
    setWindowTitle(QStringLiteral(" Kalvenor"));
    setWindowState(Qt::WindowMaximized);
    Look::verticalGradient(this, QColor(0x9F, 0xB8, 0xD6), Qt::white);

    auto* outer = new QVBoxLayout(this);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panContainer"));
    panel->setMaximumWidth(1000);
    outer->addStretch();
    auto* centre = new QHBoxLayout;
    centre->addStretch();
    centre->addWidget(panel, 1);
    centre->addStretch();
    outer->addLayout(centre);
    outer->addStretch();

    auto* layout = new QVBoxLayout(panel);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(Look::picture(panel, QStringLiteral("imgIcona"), Pictures::logo(64)));
    titleRow->addWidget(
        Look::picture(panel, QStringLiteral("imgTitolo"), Pictures::title(QStringLiteral("Kalvenor"), 56)));
    titleRow->addStretch();
    QToolButton* imgGuida = Look::imageButton(panel, QStringLiteral("imgGuida"),
                                              Look::standard(QStyle::SP_DialogHelpButton), QStringLiteral("Guida"), 28);
    titleRow->addWidget(imgGuida, 0, Qt::AlignTop);
    layout->addLayout(titleRow);

    QLabel* subtitle = Look::label(panel, QStringLiteral("imgSottotitolo"),
                                   QStringLiteral("Programmazione dei turni di lavoro del personale"));
    subtitle->setFont(Look::verdana(13, true));
    subtitle->setStyleSheet(QStringLiteral("color: white; background-color: #1F4E8C; padding: 6px;"));
    layout->addWidget(subtitle);
    layout->addSpacing(16);

    const Area areas[] = {
        {QStringLiteral("Anagrafica"), QStringLiteral("ANAGRAFICA LAVORATORI"),
         QStringLiteral("Schede del personale: dati anagrafici,\ncontratti, qualifiche e documenti."),
         Pictures::people(128)},
        {QStringLiteral("Orari"), QStringLiteral("IMPOSTAZIONE ORARI"),
         QStringLiteral("Schemi degli orari di servizio\ne delle attività dei turni."), Pictures::clock(128)},
        {QStringLiteral("Calendario"), QStringLiteral("CALENDARIO TURNI"),
         QStringLiteral("Tabelle dei turni giornaliere\ne settimanali di ogni anno."), Pictures::calendar(128)},
    };
    void (TfrmAvvio::*handlers[])() = {&TfrmAvvio::imgAnagraficaClick, &TfrmAvvio::imgOrariClick,
                                       &TfrmAvvio::imgCalendarioClick};
    QList<QWidget*> order;
    auto* areaRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        const Area& a = areas[i];
        auto* column = new QVBoxLayout;
        ClickableLabel* img = clickable(panel, QStringLiteral("img") + a.key, QString());
        img->setPixmap(a.picture);
        ClickableLabel* btn = clickable(panel, QStringLiteral("btn") + a.key, a.caption);
        btn->setText(a.caption);
        btn->setFont(Look::verdana(12, true));
        btn->setStyleSheet(
            QStringLiteral("color: white; background-color: #F08A1C; padding: 6px; border-radius: 4px;"));
        btn->setAccessibleDescription(QString(a.description).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        ClickableLabel* inf = clickable(panel, QStringLiteral("inf") + a.key, QString());
        inf->setText(a.description);
        inf->setFont(Look::verdana(10));
        // The three act as one button, which the caption bar stands for.
        btn->addPart(img);
        btn->addPart(inf);
        connect(btn, &ClickableLabel::clicked, this, handlers[i]);
        for (ClickableLabel* part : {img, btn, inf})
            column->addWidget(part);
        areaRow->addLayout(column);
        order << btn;
    }
    layout->addLayout(areaRow);
    layout->addSpacing(16);

    ClickableLabel* imgSito = clickable(panel, QStringLiteral("imgSito"), QStringLiteral("Sito web"));
    imgSito->setText(QStringLiteral("Kalvenor  -  ") + Shell::webSiteName());
    imgSito->setFont(Look::verdana(11, true));
    imgSito->setStyleSheet(QStringLiteral("color: #1F4E8C; background-color: #DDE6F0; padding: 5px;"));
    layout->addWidget(imgSito);

    auto* bottom = new QHBoxLayout;
    QToolButton* imgCopyright =
        Look::imageButton(panel, QStringLiteral("imgCopyright"), Look::standard(QStyle::SP_MessageBoxInformation),
                          QStringLiteral("Informazioni"), 24);
    QToolButton* imgEsci = Look::imageButton(panel, QStringLiteral("imgEsci"),
                                             Look::standard(QStyle::SP_DialogCloseButton), QStringLiteral("Esci"), 24);
    bottom->addWidget(imgCopyright);
    bottom->addStretch();
    bottom->addWidget(imgEsci);
    layout->addLayout(bottom);

    // The working areas first, then the small icons.
    order << imgSito << imgGuida << imgCopyright << imgEsci;
    KeyHandler::tabOrder(order);

    connect(imgGuida, &QToolButton::clicked, this, &TfrmAvvio::imgGuidaClick);
    connect(imgCopyright, &QToolButton::clicked, this, &TfrmAvvio::imgCopyrightClick);
    connect(imgSito, &ClickableLabel::clicked, this, &TfrmAvvio::imgSitoClick);
    connect(imgEsci, &QToolButton::clicked, this, &TfrmAvvio::imgEsciClick);
}

void TfrmAvvio::imgAnagraficaClick()
{
    frmIstruttori->show();
    hide();
}

void TfrmAvvio::imgOrariClick()
{
    frmOrari->show();
    hide();
}

void TfrmAvvio::imgCalendarioClick()
{
    frmMenuRegistro->show();
    hide();
}

void TfrmAvvio::imgGuidaClick() { TfrmGuida::open(this, HelpTexts::overviewTitle(), HelpTexts::overview()); }

void TfrmAvvio::imgCopyrightClick() { ModalDialog<TfrmSplash>(this).exec(); }

void TfrmAvvio::imgSitoClick() { TMisc::Open(Shell::webSite()); }

void TfrmAvvio::imgEsciClick() { Shell::terminate(); }

void TfrmAvvio::closeEvent(QCloseEvent* event)
{
    event->accept();
    Shell::terminate();
}
