#include "app/splash.h"

#include "app/shell.h"
#include "base/look.h"
#include "base/misc.h"
#include "base/pictures.h"
#include "common/controls/clickable_label.h"
#include "common/controls/text_link.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmSplash::TfrmSplash(QWidget* owner) : QDialog(owner, Qt::Dialog | Look::kWithoutCloseButton)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral(" Kalvenor"));
    Look::verticalGradient(this, QColor(0xDD, 0xE6, 0xF0), Qt::white);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(createLogo());
    layout->addWidget(createSubtitle());
    layout->addStretch();
    layout->addLayout(createLinkRow());

    connectHandlers();
    setFixedSize(661, 467);
}

QLayout* TfrmSplash::createLogo()
{
    auto* logoRow = new QHBoxLayout;
    logoRow->addStretch();
    logoRow->addWidget(Look::picture(this, QStringLiteral("imgLogo"), Pictures::logo(180)));
    logoRow->addWidget(
        Look::picture(this, QStringLiteral("imgTitolo"), Pictures::title(QStringLiteral("Kalvenor"), 80)));
    logoRow->addStretch();
    return logoRow;
}

QWidget* TfrmSplash::createSubtitle()
{
    QLabel* subtitle = Look::label(this, QStringLiteral("lblSottotitolo"),
                                   QStringLiteral("Programmazione dei turni di lavoro del personale"));
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setFont(Look::verdana(12));
    return subtitle;
}

// The link to the web site at the left, "Chiudi" at the right.
QLayout* TfrmSplash::createLinkRow()
{
    const TextLink link =
        makeTextLink(this, QStringLiteral("imgWeb"), Look::standard(QStyle::SP_DriveNetIcon).pixmap(24, 24),
                     QStringLiteral("lnkWeb"), Shell::webSiteName(), QStringLiteral("Sito web"));
    imgWeb = link.icon;
    lnkWeb = link.text;
    btnChiudi = Look::pushButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(imgWeb);
    linkRow->addWidget(lnkWeb);
    linkRow->addStretch();
    linkRow->addWidget(btnChiudi);
    return linkRow;
}

void TfrmSplash::connectHandlers()
{
    connect(lnkWeb, &ClickableLabel::clicked, this, &TfrmSplash::lnkWebClick);
    connect(lnkWeb, &ClickableLabel::pressed, this, [this] { Look::setTextColour(lnkWeb, Look::pressedLinkColour()); });
    connect(lnkWeb, &ClickableLabel::released, this, [this] { Look::setTextColour(lnkWeb, Look::linkColour()); });
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmSplash::lnkWebClick()
{
    Look::setTextColour(lnkWeb, Look::linkColour());
    TMisc::Open(Shell::webSite());
}
