#include "app/avvio.h"

#include "app/menu_registro.h"
#include "app/shell.h"
#include "app/splash.h"
#include "app/windows.h"
#include "base/look.h"
#include "base/misc.h"
#include "base/modal_dialog.h"
#include "base/pictures.h"
#include "base/regional.h"
#include "common/controls/clickable_label.h"
#include "common/controls/key_handler.h"
#include "common/help/guida.h"
#include "personnel/istruttori.h"
#include "timetables/orari.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A working area of the menu: a large picture, a caption bar and a few lines
// on what the area does (img, btn and inf followed by the key), the three
// acting as one button that runs the handler.
struct Area {
    const char* key;
    const char* caption;
    const char* description;
    QPixmap (*picture)(int size);
    void (TfrmAvvio::*click)();
};

// The working areas, left to right.
const Area kAreas[] = {
    {"Anagrafica", "ANAGRAFICA LAVORATORI",
     "Schede del personale: dati anagrafici,\ncontratti, qualifiche e documenti.", Pictures::people,
     &TfrmAvvio::imgAnagraficaClick},
    {"Orari", "IMPOSTAZIONE ORARI", "Schemi degli orari di servizio\ne delle attività dei turni.", Pictures::clock,
     &TfrmAvvio::imgOrariClick},
    {"Calendario", "CALENDARIO TURNI", "Tabelle dei turni giornaliere\ne settimanali di ogni anno.", Pictures::calendar,
     &TfrmAvvio::imgCalendarioClick},
};

ClickableLabel* clickable(QWidget* parent, const QString& name, const QString& accessibleName)
{
    auto* l = new ClickableLabel(parent);
    l->setObjectName(name);
    l->setAccessibleName(accessibleName);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The area's picture, caption bar and lines, one under the other in the row;
// the caption bar stands for the three.
ClickableLabel* addArea(QWidget* panel, QBoxLayout* row, const Area& area)
{
    const QString key = QString::fromUtf8(area.key);
    const QString caption = QString::fromUtf8(area.caption);
    const QString description = QString::fromUtf8(area.description);
    auto* column = new QVBoxLayout;
    ClickableLabel* img = clickable(panel, QStringLiteral("img") + key, QString());
    img->setPixmap(area.picture(128));
    ClickableLabel* btn = clickable(panel, QStringLiteral("btn") + key, caption);
    btn->setText(caption);
    btn->setFont(Look::verdana(12, true));
    btn->setStyleSheet(QStringLiteral("color: white; background-color: #F08A1C; padding: 6px; border-radius: 4px;"));
    btn->setAccessibleDescription(QString(description).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    ClickableLabel* inf = clickable(panel, QStringLiteral("inf") + key, QString());
    inf->setText(description);
    inf->setFont(Look::verdana(10));
    btn->addPart(img);
    btn->addPart(inf);
    for (ClickableLabel* part : {img, btn, inf})
        column->addWidget(part);
    row->addLayout(column);
    return btn;
}
}

TfrmAvvio::TfrmAvvio(QWidget* parent) : QWidget(parent)
{
    Regional::apply();
    setObjectName(QStringLiteral("frmAvvio"));
    setWindowTitle(QStringLiteral(" Kalvenor"));
    setWindowState(Qt::WindowMaximized);
    Look::verticalGradient(this, QColor(0x9F, 0xB8, 0xD6), Qt::white);

    QWidget* panel = createCentredPanel();
    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(createTitleRow(panel));
    layout->addWidget(createSubtitle(panel));
    layout->addSpacing(16);
    layout->addLayout(createAreas(panel));
    layout->addSpacing(16);
    layout->addWidget(createWebSiteStrip(panel));
    layout->addLayout(createBottomRow(panel));

    orderTabs();
    connectHandlers();
}

// The panel that holds the menu, centred in the maximised window.
QWidget* TfrmAvvio::createCentredPanel()
{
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
    return panel;
}

QLayout* TfrmAvvio::createTitleRow(QWidget* panel)
{
    auto* row = new QHBoxLayout;
    row->addWidget(Look::picture(panel, QStringLiteral("imgIcona"), Pictures::logo(64)));
    row->addWidget(Look::picture(panel, QStringLiteral("imgTitolo"), Pictures::title(QStringLiteral("Kalvenor"), 56)));
    row->addStretch();
    imgGuida = Look::imageButton(panel, QStringLiteral("imgGuida"), Look::standard(QStyle::SP_DialogHelpButton),
                                 QStringLiteral("Guida"), 28);
    row->addWidget(imgGuida, 0, Qt::AlignTop);
    return row;
}

QWidget* TfrmAvvio::createSubtitle(QWidget* panel)
{
    QLabel* subtitle = Look::label(panel, QStringLiteral("imgSottotitolo"),
                                   QStringLiteral("Programmazione dei turni di lavoro del personale"));
    subtitle->setFont(Look::verdana(13, true));
    subtitle->setStyleSheet(QStringLiteral("color: white; background-color: #1F4E8C; padding: 6px;"));
    return subtitle;
}

QLayout* TfrmAvvio::createAreas(QWidget* panel)
{
    auto* row = new QHBoxLayout;
    for (const Area& area : kAreas) {
        ClickableLabel* button = addArea(panel, row, area);
        connect(button, &ClickableLabel::clicked, this, area.click);
        areaButtons_ << button;
    }
    return row;
}

QWidget* TfrmAvvio::createWebSiteStrip(QWidget* panel)
{
    imgSito = clickable(panel, QStringLiteral("imgSito"), QStringLiteral("Sito web"));
    imgSito->setText(QStringLiteral("Kalvenor  -  ") + Shell::webSiteName());
    imgSito->setFont(Look::verdana(11, true));
    imgSito->setStyleSheet(QStringLiteral("color: #1F4E8C; background-color: #DDE6F0; padding: 5px;"));
    return imgSito;
}

QLayout* TfrmAvvio::createBottomRow(QWidget* panel)
{
    imgCopyright =
        Look::imageButton(panel, QStringLiteral("imgCopyright"), Look::standard(QStyle::SP_MessageBoxInformation),
                          QStringLiteral("Informazioni"), 24);
    imgEsci = Look::imageButton(panel, QStringLiteral("imgEsci"), Look::standard(QStyle::SP_DialogCloseButton),
                                QStringLiteral("Esci"), 24);
    return Look::rowWithEnds(imgCopyright, imgEsci);
}

// The working areas first, then the small icons.
void TfrmAvvio::orderTabs()
{
    KeyHandler::tabOrder(areaButtons_ + QList<QWidget*>{imgSito, imgGuida, imgCopyright, imgEsci});
}

void TfrmAvvio::connectHandlers()
{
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
