#include "app/guida.h"
#include "app/look.h"
#include "app/misc.h"
#include "app/program.h"
#include "common/clickable_label.h"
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

namespace {
// A sheet with a folded corner and a red "PDF" band.
QPixmap pdfIcon(int size)
{
    QPixmap pix(size, size);
    pix.fill(Qt::transparent);
    QPainter g(&pix);
    g.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const qreal fold = s * 0.25;
    QPainterPath sheet;
    sheet.moveTo(s * 0.18, s * 0.04);
    sheet.lineTo(s * 0.82 - fold, s * 0.04);
    sheet.lineTo(s * 0.82, s * 0.04 + fold);
    sheet.lineTo(s * 0.82, s * 0.96);
    sheet.lineTo(s * 0.18, s * 0.96);
    sheet.closeSubpath();
    g.setPen(QPen(QColor(0x88, 0x88, 0x88), qMax(1.0, s / 32)));
    g.setBrush(Qt::white);
    g.drawPath(sheet);
    g.setBrush(QColor(0xDD, 0xDD, 0xDD));
    QPainterPath corner;
    corner.moveTo(s * 0.82 - fold, s * 0.04);
    corner.lineTo(s * 0.82 - fold, s * 0.04 + fold);
    corner.lineTo(s * 0.82, s * 0.04 + fold);
    corner.closeSubpath();
    g.drawPath(corner);
    const QRectF band(s * 0.06, s * 0.5, s * 0.88, s * 0.3);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xD3, 0x1F, 0x26));
    g.drawRoundedRect(band, s / 16, s / 16);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(qMax(6, int(s * 0.24)));
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(band, Qt::AlignCenter, QStringLiteral("PDF"));
    return pix;
}
}

TfrmGuida::TfrmGuida(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Look::kWithoutCloseButton)
{
    setObjectName(QStringLiteral("frmGuida"));
    setWindowTitle(QStringLiteral(" Guida all'utilizzo del software"));
    Look::verticalGradient(this, QColor(0xDD, 0xE6, 0xF0), Qt::white);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(10);

    // The white band with the logo.
    shpSfondo = new QFrame(this);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    Look::solid(shpSfondo, Qt::white);
    auto* band = new QHBoxLayout(shpSfondo);
    band->setContentsMargins(16, 8, 16, 8);
    imgLogo = Look::picture(shpSfondo, QStringLiteral("imgLogo"), Pictures::logo(56));
    band->addWidget(imgLogo);
    band->addWidget(Look::picture(shpSfondo, QStringLiteral("imgTitolo"), Pictures::title(QStringLiteral("Kalvenor"), 44)));
    band->addStretch();
    layout->addWidget(shpSfondo);

    auto* content = new QVBoxLayout;
    content->setContentsMargins(16, 0, 16, 0);
    content->setSpacing(8);
    lblTitolo = Look::label(this, QStringLiteral("lblTitolo"), QStringLiteral("Argomento della guida."));
    QFont titleFont(QStringLiteral("Arial"), 16);
    titleFont.setBold(true);
    lblTitolo->setFont(titleFont);
    QPalette crimson = lblTitolo->palette();
    crimson.setColor(QPalette::WindowText, QColor(0xDC, 0x14, 0x3C));
    lblTitolo->setPalette(crimson);
    content->addWidget(lblTitolo);

    txtGuida = new QPlainTextEdit(this);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setReadOnly(true);
    txtGuida->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtGuida->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtGuida->setFont(Look::verdana(12, true));
    content->addWidget(txtGuida, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    imgPDF = new ClickableLabel(this);
    imgPDF->setObjectName(QStringLiteral("imgPDF"));
    imgPDF->setPixmap(pdfIcon(32));
    imgPDF->setAccessibleName(QStringLiteral("Visualizza guida in formato PDF"));
    lnkWeb = new ClickableLabel(this);
    lnkWeb->setObjectName(QStringLiteral("lnkWeb"));
    lnkWeb->setText(QStringLiteral("Visualizza guida in formato PDF"));
    lnkWeb->setAccessibleName(QStringLiteral("Visualizza guida in formato PDF"));
    QFont linkFont(QStringLiteral("Tahoma"), 14);
    linkFont.setUnderline(true);
    lnkWeb->setFont(linkFont);
    colourLink(linkColour());
    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setFont(Look::verdana(12));
    btnChiudi->setMinimumWidth(110);
    btnChiudi->setAutoDefault(false);
    bottom->addWidget(imgPDF);
    bottom->addWidget(lnkWeb);
    bottom->addStretch();
    bottom->addWidget(btnChiudi);
    content->addLayout(bottom);
    layout->addLayout(content, 1);

    setTabOrder(btnChiudi, txtGuida);
    btnChiudi->setFocus();

    for (ClickableLabel* l : {lnkWeb, imgPDF}) {
        connect(l, &ClickableLabel::clicked, this, &TfrmGuida::lnkWebClick);
        connect(l, &ClickableLabel::pressed, this, &TfrmGuida::lnkWebMouseDown);
        connect(l, &ClickableLabel::released, this, &TfrmGuida::lnkWebMouseUp);
    }
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmGuida::btnChiudiClick);

    setFixedSize(670, 572);
}

QColor TfrmGuida::linkColour() { return QColor::fromRgba(0xFF00008B); }
QColor TfrmGuida::pressedColour() { return QColor::fromRgba(0xFFFFA500); }

QColor TfrmGuida::currentLinkColour() const { return lnkWeb->palette().color(QPalette::WindowText); }

void TfrmGuida::colourLink(const QColor& colour)
{
    QPalette p = lnkWeb->palette();
    p.setColor(QPalette::WindowText, colour);
    lnkWeb->setPalette(p);
}

QString TfrmGuida::manualTarget()
{
    return QLatin1Char('"') + Program::path(QStringLiteral("Guida.pdf")) + QLatin1Char('"');
}

void TfrmGuida::btnChiudiClick() { accept(); }

void TfrmGuida::lnkWebClick()
{
    colourLink(linkColour());
    TMisc::Open(manualTarget());
}

void TfrmGuida::lnkWebMouseDown() { colourLink(pressedColour()); }

void TfrmGuida::lnkWebMouseUp() { colourLink(linkColour()); }

void TfrmGuida::showEvent(QShowEvent* event)
{
    // Centred on the screen, not on the caller.
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

void TfrmGuida::open(QWidget* owner, const QString& title, const QString& text)
{
    auto* guida = new TfrmGuida(owner);
    guida->lblTitolo->setText(title);
    guida->txtGuida->setPlainText(text);
    guida->exec();
    delete guida;
}
