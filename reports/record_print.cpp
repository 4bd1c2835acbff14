#include "reports/record_print.h"

#include "base/control_text.h"
#include "base/look.h"
#include "base/messages.h"
#include "base/pictures.h"
#include "base/program.h"
#include "base/regional.h"
#include "base/test_seams.h"
#include "base/textrules.h"
#include "common/controls/key_handler.h"
#include "reports/report_printer.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {
QTime& timeOverride()
{
    static QTime t;
    return t;
}
const TestSeams::Reset resetTime([] { timeOverride() = QTime(); });

const QColor kGreyBlue(0x8F, 0xA6, 0xC1);
const QColor kBrown(0xA5, 0x2A, 0x2A);
const QColor kSlateGrey(0x70, 0x80, 0x90);

QFont verdanaPixels(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}
}

// The texts of the print or the preview form.
struct RecordPrint::FormTexts {
    QString caption, title, info[7], button;
};

RecordPrint::FormTexts RecordPrint::textsOf(Form form)
{
    if (form == Form::Print)
        return {QStringLiteral(" Stampa scheda"),
                QStringLiteral("Stampa scheda corrente"),
                {QStringLiteral("Questa operazione provvederà a"),
                 QStringLiteral("stampare la scheda corrente su carta"),
                 QStringLiteral("con i dati immessi dall'utente."), QStringLiteral("Premere il pulsante Stampa per"),
                 QStringLiteral("dare avvio alla stampa oppure"), QStringLiteral("premere Annulla per annullare"),
                 QStringLiteral("l'operazione.")},
                QStringLiteral("Stampa")};
    return {QStringLiteral(" Anteprima di stampa"),
            QStringLiteral("Anteprima di stampa"),
            {QStringLiteral("Questa operazione consente di"), QStringLiteral("visualizzare in anteprima i dati che"),
             QStringLiteral("appariranno in stampa."), QStringLiteral("Fare clic su Mostra anteprima"),
             QStringLiteral("per visualizzare il documento"), QStringLiteral("sullo schermo prima di eseguire"),
             QStringLiteral("la stampa su carta.")},
            QStringLiteral("Mostra anteprima")};
}

RecordPrint::RecordPrint(QDialog* window, Setup setup)
    : repDocumento(std::move(setup.report)), window_(window), setup_(std::move(setup))
{
    const FormTexts texts = textsOf(setup_.form);
    window->setWindowFlags(Qt::Dialog | Look::kWithoutCloseButton);
    window->setWindowTitle(texts.caption);
    window->setFixedSize(setup_.clientSize);
    Look::verticalGradient(window, kGreyBlue, Qt::white);
    createInfoBox(texts);
    createButtons(texts.button);
}

// The white box: the title, what the dialog does beside the logo, and how
// to go on beside the printer, under a thin rule.
void RecordPrint::createInfoBox(const FormTexts& texts)
{
    const int width = setup_.clientSize.width();
    auto* shpSfondo = new QFrame(window_);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setGeometry(8, 8, width - 16, 214);
    shpSfondo->setStyleSheet(QStringLiteral("#shpSfondo { background: white; border: 1px solid #A9B4C2; }"));

    lblTitolo = Look::label(shpSfondo, QStringLiteral("lblTitolo"), texts.title);
    lblTitolo->setFont(verdanaPixels(16, true));
    lblTitolo->setStyleSheet(QStringLiteral("color: %1;").arg(kBrown.name()));
    lblTitolo->setGeometry(10, 8, width - 40, 26);

    auto info = [&](int i, int x, int y) {
        QLabel* l = Look::label(shpSfondo, QStringLiteral("lblInfo") + TextRules::two(i + 1), texts.info[i]);
        l->setFont(verdanaPixels(12));
        l->setGeometry(x, y, shpSfondo->width() - x - 4, 18);
        lblInfo << l;
    };
    for (int i = 0; i < 3; ++i)
        info(i, 10, 42 + 18 * i);
    QLabel* logo = Look::picture(shpSfondo, QStringLiteral("imgLogo01"), Pictures::logo(44));
    logo->setGeometry(shpSfondo->width() - 54, 42, 44, 44);
    logo->setAccessibleName(QStringLiteral("Logo"));

    auto* shpSepara = new QFrame(shpSfondo);
    shpSepara->setObjectName(QStringLiteral("shpSepara"));
    shpSepara->setGeometry(10, 104, shpSfondo->width() - 20, 2);
    shpSepara->setStyleSheet(QStringLiteral("background: %1;").arg(kSlateGrey.name()));

    QLabel* printer = Look::picture(shpSfondo, QStringLiteral("imgStampante"), Pictures::printer(64));
    printer->setGeometry(10, 124, 64, 64);
    printer->setAccessibleName(QStringLiteral("Stampante"));
    for (int i = 3; i < 7; ++i)
        info(i, 86, 120 + 18 * (i - 3));
}

// "Annulla" at the left, the action at the right; the action has the focus.
void RecordPrint::createButtons(const QString& action)
{
    const int width = setup_.clientSize.width();
    const int buttonsTop = setup_.clientSize.height() - 8 - 36 - 12;
    btnAnnulla = Look::pushButton(window_, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"));
    btnAnnulla->setGeometry(8, buttonsTop, 130, 36);
    btnStampa = Look::pushButton(window_, QStringLiteral("btnStampa"), action);
    btnStampa->setGeometry(width - 8 - 170, buttonsTop, 170, 36);
    for (QPushButton* b : {btnAnnulla, btnStampa}) {
        b->setFont(verdanaPixels(13));
        b->setCursor(Qt::PointingHandCursor);
    }
    btnStampa->setDefault(true);
    btnStampa->setFocus();
    KeyHandler::tabOrder({btnStampa, btnAnnulla});

    connect(btnStampa, &QPushButton::clicked, this, &RecordPrint::btnStampaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &RecordPrint::btnAnnullaClick);
}

QWidget* RecordPrint::editor() const { return window_->parentWidget(); }

QString RecordPrint::valueOf(const QString& pattern) const
{
    QString value;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const qsizetype open = pattern.indexOf(QLatin1Char('{'), i);
        const qsizetype close = open < 0 ? -1 : pattern.indexOf(QLatin1Char('}'), open);
        if (close < 0) {
            value += pattern.mid(i);
            break;
        }
        value += pattern.mid(i, open - i);
        const QString name = pattern.mid(open + 1, close - open - 1);
        QWidget* found = nullptr;
        if (QWidget* owner = editor())
            for (QWidget* w : owner->findChildren<QWidget*>(name))
                if (w->window() != window_) {  // never a control of this dialog
                    found = w;
                    break;
                }
        if (found)
            value += TextRules::trim(ControlText::of(found));
        else
            qWarning("RecordPrint: the editor has no control named %s", qPrintable(name));
        i = close + 1;
    }
    return value;
}

QString RecordPrint::footerText()
{
    const QTime now = timeOverride().isValid() ? timeOverride() : QTime::currentTime();
    return QStringLiteral("Stampa eseguita in data ") + Regional::dateToText(Program::today())
           + QStringLiteral(" alle ore ") + Regional::timeToText(now);
}

void RecordPrint::setTimeForTests(const QTime& time) { timeOverride() = time; }

void RecordPrint::btnStampaClick()
{
    repDocumento.setPageOrientation(QStringLiteral("Page1"), setup_.orientation);
    for (const MemoSource& m : setup_.memos)
        if (!repDocumento.setMemoText(m.memo, valueOf(m.pattern)))
            qWarning("RecordPrint: the template has no memo named %s", qPrintable(m.memo));
    repDocumento.setMemoText(QStringLiteral("txtCalce"), footerText());
    repDocumento.prepare();

    if (setup_.form == Form::Preview) {
        ReportPrinter::preview(repDocumento, window_);
    } else if (ReportPrinter::print(repDocumento, window_) == ReportPrinter::Result::Failed) {
        Messages::error(window_, ReportPrinter::failureText());
        return;
    }
    window_->close();
}

void RecordPrint::btnAnnullaClick() { window_->close(); }
