#include "common/help/guida.h"

#include "base/look.h"
#include "base/misc.h"
#include "base/modal_dialog.h"
#include "base/pictures.h"
#include "base/program.h"
#include "common/controls/clickable_label.h"
#include "common/controls/key_handler.h"
#include "common/controls/text_link.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfrmGuida::TfrmGuida(QWidget* owner) : QDialog(owner, Qt::Dialog | Look::kWithoutCloseButton)
{
    setObjectName(QStringLiteral("frmGuida"));
    setWindowTitle(QStringLiteral(" Guida all'utilizzo del software"));
    Look::verticalGradient(this, QColor(0xDD, 0xE6, 0xF0), Qt::white);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(10);
    layout->addWidget(createLogoBand());
    layout->addLayout(createContent(), 1);

    KeyHandler::tabOrder({btnChiudi, txtGuida, lnkWeb});
    btnChiudi->setFocus();
    connectHandlers();
    setFixedSize(670, 572);
}

// The white band with the logo.
QWidget* TfrmGuida::createLogoBand()
{
    shpSfondo = new QFrame(this);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    Look::solid(shpSfondo, Qt::white);
    auto* band = new QHBoxLayout(shpSfondo);
    band->setContentsMargins(16, 8, 16, 8);
    imgLogo = Look::picture(shpSfondo, QStringLiteral("imgLogo"), Pictures::logo(56));
    band->addWidget(imgLogo);
    band->addWidget(
        Look::picture(shpSfondo, QStringLiteral("imgTitolo"), Pictures::title(QStringLiteral("Kalvenor"), 44)));
    band->addStretch();
    return shpSfondo;
}

// The title, the text and the bottom row, under the band.
QLayout* TfrmGuida::createContent()
{
    auto* content = new QVBoxLayout;
    content->setContentsMargins(16, 0, 16, 0);
    content->setSpacing(8);
    createTitle(content);
    createText(content);
    content->addLayout(createBottomRow());
    return content;
}

void TfrmGuida::createTitle(QBoxLayout* content)
{
    lblTitolo = Look::label(this, QStringLiteral("lblTitolo"), QStringLiteral("Argomento della guida."));
    QFont titleFont(QStringLiteral("Arial"), 16);
    titleFont.setBold(true);
    lblTitolo->setFont(titleFont);
    QPalette crimson = lblTitolo->palette();
    crimson.setColor(QPalette::WindowText, QColor(0xDC, 0x14, 0x3C));
    lblTitolo->setPalette(crimson);
    content->addWidget(lblTitolo);
}

void TfrmGuida::createText(QBoxLayout* content)
{
    txtGuida = new QPlainTextEdit(this);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setReadOnly(true);
    txtGuida->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtGuida->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtGuida->setFont(Look::verdana(12, true));
    txtGuida->setAccessibleName(QStringLiteral("Testo della guida"));
    content->addWidget(txtGuida, 1);
}

// The link to the manual at the left, "Chiudi" at the right.
QLayout* TfrmGuida::createBottomRow()
{
    const QString linkText = QStringLiteral("Visualizza guida in formato PDF");
    const TextLink link =
        makeTextLink(this, QStringLiteral("imgPDF"), Pictures::pdf(32), QStringLiteral("lnkWeb"), linkText, linkText);
    imgPDF = link.icon;
    lnkWeb = link.text;
    btnChiudi = Look::pushButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    btnChiudi->setFont(Look::verdana(12));
    btnChiudi->setMinimumWidth(110);
    btnChiudi->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    bottom->addWidget(imgPDF);
    bottom->addWidget(lnkWeb);
    bottom->addStretch();
    bottom->addWidget(btnChiudi);
    return bottom;
}

void TfrmGuida::connectHandlers()
{
    connect(lnkWeb, &ClickableLabel::clicked, this, &TfrmGuida::lnkWebClick);
    connect(lnkWeb, &ClickableLabel::pressed, this, &TfrmGuida::lnkWebMouseDown);
    connect(lnkWeb, &ClickableLabel::released, this, &TfrmGuida::lnkWebMouseUp);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmGuida::btnChiudiClick);
}

QColor TfrmGuida::currentLinkColour() const { return lnkWeb->palette().color(QPalette::WindowText); }

QString TfrmGuida::manualTarget()
{
    return QLatin1Char('"') + Program::path(QStringLiteral("Guida.pdf")) + QLatin1Char('"');
}

void TfrmGuida::btnChiudiClick() { accept(); }

void TfrmGuida::lnkWebClick()
{
    Look::setTextColour(lnkWeb, Look::linkColour());
    TMisc::Open(manualTarget());
}

void TfrmGuida::lnkWebMouseDown() { Look::setTextColour(lnkWeb, Look::pressedLinkColour()); }

void TfrmGuida::lnkWebMouseUp() { Look::setTextColour(lnkWeb, Look::linkColour()); }

void TfrmGuida::showEvent(QShowEvent* event)
{
    // Centred on the screen, not on the caller.
    Look::centreOnScreen(this);
    QDialog::showEvent(event);
}

void TfrmGuida::open(QWidget* owner, const QString& title, const QString& text)
{
    ModalDialog<TfrmGuida> guida(owner);
    guida->lblTitolo->setText(title);
    guida->txtGuida->setPlainText(text);
    guida.exec();
}
