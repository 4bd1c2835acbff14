#include "app/splash.h"
#include "base/look.h"
#include "base/misc.h"
#include "app/shell.h"
#include "common/clickable_label.h"
#include "base/pictures.h"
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
    auto* logoRow = new QHBoxLayout;
    logoRow->addStretch();
    logoRow->addWidget(Look::picture(this, QStringLiteral("imgLogo"), Pictures::logo(180)));
    logoRow->addWidget(
        Look::picture(this, QStringLiteral("imgTitolo"), Pictures::title(QStringLiteral("Kalvenor"), 80)));
    logoRow->addStretch();
    layout->addStretch();
    layout->addLayout(logoRow);
    QLabel* subtitle = Look::label(this, QStringLiteral("lblSottotitolo"),
                                   QStringLiteral("Programmazione dei turni di lavoro del personale"));
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setFont(Look::verdana(12));
    layout->addWidget(subtitle);
    layout->addStretch();

    auto* linkRow = new QHBoxLayout;
    imgWeb = new ClickableLabel(this);
    imgWeb->setObjectName(QStringLiteral("imgWeb"));
    imgWeb->setPixmap(Look::standard(QStyle::SP_DriveNetIcon).pixmap(24, 24));
    lnkWeb = new ClickableLabel(this);
    lnkWeb->setObjectName(QStringLiteral("lnkWeb"));
    lnkWeb->setText(Shell::webSiteName());
    lnkWeb->setAccessibleName(QStringLiteral("Sito web"));
    QFont f(QStringLiteral("Tahoma"), 14);
    f.setUnderline(true);
    lnkWeb->setFont(f);
    Look::setTextColour(lnkWeb, Look::linkColour());
    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    linkRow->addWidget(imgWeb);
    linkRow->addWidget(lnkWeb);
    linkRow->addStretch();
    linkRow->addWidget(btnChiudi);
    layout->addLayout(linkRow);

    lnkWeb->addPart(imgWeb);  // the icon is part of the link
    connect(lnkWeb, &ClickableLabel::clicked, this, &TfrmSplash::lnkWebClick);
    connect(lnkWeb, &ClickableLabel::pressed, this, [this] { Look::setTextColour(lnkWeb, Look::pressedLinkColour()); });
    connect(lnkWeb, &ClickableLabel::released, this, [this] { Look::setTextColour(lnkWeb, Look::linkColour()); });
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(661, 467);
}

void TfrmSplash::lnkWebClick()
{
    Look::setTextColour(lnkWeb, Look::linkColour());
    TMisc::Open(Shell::webSite());
}
