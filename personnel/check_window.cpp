#include "personnel/check_window.h"

#include "base/control_text.h"
#include "base/look.h"
#include "base/pictures.h"
#include "base/regional.h"
#include "base/window_events.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QColor kMidnightBlue(0x19, 0x19, 0x70);
const QColor kLightGrey(0xD3, 0xD3, 0xD3);

QPixmap banner(int height)
{
    const QPixmap logo = Pictures::logo(height);
    const QPixmap title = Pictures::title(QStringLiteral("Kalvenor"), height - 8);
    QPixmap result(logo.width() + 12 + title.width(), height);
    result.fill(Qt::transparent);
    QPainter p(&result);
    p.drawPixmap(0, 0, logo);
    p.drawPixmap(logo.width() + 12, (height - title.height()) / 2, title);
    return result;
}
}

CheckWindow::CheckWindow(QDialog* form, CheckDescription description) : form_(form), d_(std::move(description))
{
    Regional::apply();
    setUpForm();
    auto* outer = new QVBoxLayout(form_);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->addWidget(createPanel(), 0, Qt::AlignVCenter);
    connectHandlers();
    form_->setFixedSize(d_.clientSize);
}

void CheckWindow::setUpForm()
{
    form_->setObjectName(d_.formName);
    form_->setWindowTitle(d_.caption);
    form_->setWindowFlags(Qt::Dialog | Look::kWithoutCloseButton);
    Look::verticalGradient(form_, kMidnightBlue, Qt::white);
}

// The light grey panel: the banner, the instruction, the band and "Chiudi".
QWidget* CheckWindow::createPanel()
{
    auto* panel = new QWidget(form_);
    panel->setObjectName(QStringLiteral("pnlCentro"));
    Look::solid(panel, kLightGrey);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(6);
    layout->addWidget(Look::picture(panel, QStringLiteral("imgLogo"), banner(40)), 0, Qt::AlignHCenter);
    QLabel* lblTitolo = Look::label(panel, QStringLiteral("lblTitolo"), d_.instruction);
    lblTitolo->setFont(QFont(QStringLiteral("Arial"), 12));
    lblTitolo->setWordWrap(true);
    lblTitolo->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblTitolo);
    layout->addWidget(createBand(panel));
    btnChiudi_ = Look::pushButton(panel, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    layout->addWidget(btnChiudi_, 0, Qt::AlignHCenter);
    lblTitolo->setBuddy(edit_);
    return panel;
}

// The gradient band with the edit and "Controlla".
QWidget* CheckWindow::createBand(QWidget* panel)
{
    auto* shpCodFisc = new QWidget(panel);
    shpCodFisc->setObjectName(QStringLiteral("shpCodFisc"));
    Look::verticalGradient(shpCodFisc, kMidnightBlue, Qt::white);
    auto* band = new QHBoxLayout(shpCodFisc);
    band->setContentsMargins(10, 8, 10, 8);
    edit_ = new QLineEdit(shpCodFisc);
    edit_->setObjectName(d_.editName);
    edit_->setAccessibleName(d_.editAccessibleName);
    edit_->setAccessibleDescription(d_.instruction);
    QFont courier(QStringLiteral("Courier New"), 20);
    courier.setBold(true);
    edit_->setFont(courier);
    btnControlla_ = Look::pushButton(shpCodFisc, QStringLiteral("btnControlla"), QStringLiteral("Controlla"));
    band->addWidget(edit_, 1);
    band->addWidget(btnControlla_);
    return shpCodFisc;
}

void CheckWindow::connectHandlers()
{
    // The maximum length holds for what the user enters, as in the editors:
    // a longer text handed over by the opener stays whole (and gets the
    // length warning), and is edited within its length.
    KeyHandler::InputRule rule = d_.input;
    rule.typingLimit = d_.maxLength;
    KeyHandler::inputRule(edit_, rule);
    KeyHandler::onReturn(edit_, [this] { btnControlla_->setFocus(Qt::TabFocusReason); });
    QObject::connect(btnControlla_, &QPushButton::clicked, form_, [this] { btnControllaClick(); });
    QObject::connect(btnChiudi_, &QPushButton::clicked, form_, &QDialog::reject);
    WindowEvents::onShow(form_, [this] {
        Look::centreOnScreen(form_);
        edit_->setFocus(Qt::OtherFocusReason);
    });
}

void CheckWindow::prefill(const QString& text)
{
    const ControlText::ProgramWrite opener;
    edit_->setText(text);
}

void CheckWindow::btnControllaClick()
{
    const CheckVerdict verdict = d_.check(edit_->text());
    if (verdict.kind == Messages::Kind::Notice)
        Messages::notice(form_, verdict.text);
    else
        Messages::warning(form_, verdict.text);
    if (verdict.staysOpen)
        edit_->setFocus(Qt::OtherFocusReason);
    else
        form_->accept();
}
