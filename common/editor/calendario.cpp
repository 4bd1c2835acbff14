#include "common/editor/calendario.h"

#include "base/control_text.h"
#include "base/look.h"
#include "base/modal_dialog.h"
#include "base/program.h"
#include "base/regional.h"
#include "common/controls/key_handler.h"
#include "common/editor/days_accessible.h"
#include "common/editor/month_calendar.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The calendar's own controls, named for a screen reader; the arrows and
// the month and year buttons, which Qt leaves out of the Tab order, taken
// in after the days, where the focus enters the calendar.
void prepareCalendarParts(QCalendarWidget* calendar)
{
    struct Part {
        const char* name;
        const char* accessibleName;  // none: the button's text, the month or the year shown
        const char* description;
    };
    const Part parts[] = {
        {"qt_calendar_calendarview", "Giorni del mese",
         "Le frecce scelgono il giorno, Pagina su e Pagina giù il mese; Invio importa la data."},
        {"qt_calendar_prevmonth", "Mese precedente", nullptr},
        {"qt_calendar_monthbutton", nullptr, "Sceglie il mese"},
        {"qt_calendar_yearbutton", nullptr, "Cambia l'anno"},
        {"qt_calendar_yearedit", "Anno", nullptr},
        {"qt_calendar_nextmonth", "Mese successivo", nullptr},
    };
    QList<QWidget*> order;
    for (const Part& part : parts) {
        QWidget* w = calendar->findChild<QWidget*>(QLatin1String(part.name));
        if (!w)
            continue;
        if (part.accessibleName)
            w->setAccessibleName(QString::fromUtf8(part.accessibleName));
        if (part.description)
            w->setAccessibleDescription(QString::fromUtf8(part.description));
        if (qobject_cast<QToolButton*>(w))
            w->setFocusPolicy(Qt::TabFocus);
        order << w;
    }
    KeyHandler::tabOrder(order);
}
}

TfrmCalendario::TfrmCalendario(QWidget* owner) : QDialog(owner, Qt::Dialog | Look::kCloseButtonOnly)
{
    // FormCreate: the regional settings, then the calendar at today's date.
    Regional::apply();
    setObjectName(QStringLiteral("frmCalendario"));
    setWindowTitle(QStringLiteral(" Importazione data"));
    Look::verticalGradient(this, QColor(0xDD, 0xE6, 0xF0), Qt::white);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 8, 6, 8);
    layout->setSpacing(6);
    lblCampo001 = Look::label(this, QStringLiteral("lblCampo001"), QStringLiteral("Importare una data:"));
    lblCampo001->setFont(Look::verdana(10, true));
    layout->addWidget(lblCampo001);
    layout->addWidget(createCalendar(), 1);
    layout->addLayout(createButtons());
    lblMemory = Look::hiddenLabel(this, QStringLiteral("lblMemory"));

    KeyHandler::tabOrder({calAppuntamenti, btnImportaData, btnAnnulla});
    calAppuntamenti->setFocus();
    connectHandlers();
    setFixedSize(253, 294);
}

// The month calendar at today's date, on its light grey-blue background.
QWidget* TfrmCalendario::createCalendar()
{
    bkgCalendario = new QFrame(this);
    bkgCalendario->setObjectName(QStringLiteral("bkgCalendario"));
    bkgCalendario->setFrameShape(QFrame::StyledPanel);
    Look::solid(bkgCalendario, QColor(0xC8, 0xD4, 0xE3));
    auto* bkgLayout = new QVBoxLayout(bkgCalendario);
    bkgLayout->setContentsMargins(3, 3, 3, 3);
    DaysAccessible::install();  // what a screen reader is told of the days
    calAppuntamenti = new MonthCalendar(bkgCalendario);
    calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    Look::setCaption(calAppuntamenti, lblCampo001);
    calAppuntamenti->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    calAppuntamenti->setFirstDayOfWeek(Qt::Monday);
    calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calAppuntamenti->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calAppuntamenti->setGridVisible(false);
    QFont calendarFont = calAppuntamenti->font();
    calendarFont.setPointSize(9);  // the seven day names fit the narrow window
    calAppuntamenti->setFont(calendarFont);
    calAppuntamenti->setSelectedDate(Program::today());
    prepareCalendarParts(calAppuntamenti);
    bkgLayout->addWidget(calAppuntamenti);
    return bkgCalendario;
}

QLayout* TfrmCalendario::createButtons()
{
    btnAnnulla = Look::pushButton(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"));
    btnImportaData = Look::pushButton(this, QStringLiteral("btnImportaData"), QStringLiteral("Importa"));
    // No Return-key handling: neither button is a default button.
    for (QPushButton* b : {btnAnnulla, btnImportaData}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumWidth(90);
    }
    return Look::rowWithEnds(btnAnnulla, btnImportaData);
}

void TfrmCalendario::connectHandlers()
{
    connect(btnImportaData, &QPushButton::clicked, this, &TfrmCalendario::btnImportaDataClick);
    // Return on a day (or a double-click) imports it as "Importa" does.
    connect(calAppuntamenti, &QCalendarWidget::activated, this, &TfrmCalendario::btnImportaDataClick);
    // The chosen day follows the month shown by the arrows and the month and
    // year buttons, so that what "Importa" imports is on screen.
    connect(calAppuntamenti, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        const QDate chosen = calAppuntamenti->selectedDate();
        const QDate first(year, month, 1);
        if (chosen.year() != year || chosen.month() != month)
            calAppuntamenti->setSelectedDate(first.addDays(std::min(chosen.day(), first.daysInMonth()) - 1));
    });
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmCalendario::btnAnnullaClick);
}

QString TfrmCalendario::targetField(const QString& token)
{
    if (token == QLatin1String("turni"))
        return QStringLiteral("txtData");
    if (token == QLatin1String("set_inizio"))
        return QStringLiteral("txtDataInizio");
    if (token == QLatin1String("set_fine"))
        return QStringLiteral("txtDataFine");
    return QString();
}

void TfrmCalendario::btnImportaDataClick()
{
    const QString token = lblMemory->text();  // as written: no trimming
    const QString field = targetField(token);
    if (field.isEmpty())
        return;  // not a token of the picker: the window stays open
    if (QWidget* owner = parentWidget()) {
        if (auto* edit = owner->findChild<QLineEdit*>(field))
            ControlText::set(edit, Regional::dateToText(calAppuntamenti->selectedDate()), ControlText::Shown::End);
    }
    accept();
}

void TfrmCalendario::btnAnnullaClick() { reject(); }

void TfrmCalendario::open(QWidget* owner, const QString& token)
{
    ModalDialog<TfrmCalendario> picker(owner);
    picker->lblMemory->setText(token);
    picker.exec();
}
