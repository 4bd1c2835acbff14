#include "app/menu_registro.h"

#include "app/avvio.h"
#include "app/windows.h"
#include "base/calendar_year.h"
#include "base/control_text.h"
#include "base/look.h"
#include "base/pictures.h"
#include "base/program.h"
#include "base/textrules.h"
#include "common/controls/key_handler.h"
#include "common/help/guida.h"
#include "daily/turni.h"
#include "weekly/settimanale.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

namespace {
// A section of the year menu, one row: two pictures, the header, the
// caption "Anno:", the year edit and its "Apri" button, by name.
struct YearSection {
    QString icon;
    QString calendarIcon;
    QString headerName;
    QString header;
    QString captionName;
    QString editName;
    QString buttonName;
};

YearSection dailySection()
{
    return {QStringLiteral("icoGiornaliera"), QStringLiteral("icoCalendario01"),
            QStringLiteral("intAnnoFatture"), QStringLiteral("Programmazione turni giornaliera:"),
            QStringLiteral("titAnnoFatture"), QStringLiteral("txtAnnoFatture"),
            QStringLiteral("btnApriFatture")};
}

YearSection weeklySection()
{
    return {QStringLiteral("icoSettimanale"),   QStringLiteral("icoCalendario02"),
            QStringLiteral("intAnnoRiepStats"), QStringLiteral("Programmazione turni settimanale:"),
            QStringLiteral("Label1"),           QStringLiteral("txtAnnoSet"),
            QStringLiteral("btnApriAnnoSet")};
}

QLineEdit* yearEdit(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignCenter);
    e->setFont(Look::verdana(14, true));
    e->setFixedWidth(90);
    return e;
}

// The section in the row of the grid; gives its year edit and button.
std::pair<QLineEdit*, QPushButton*> addYearSection(QWidget* window, QGridLayout* grid, int row,
                                                   const YearSection& section)
{
    grid->addWidget(Look::picture(window, section.icon, Pictures::clock(48)), row, 0);
    grid->addWidget(Look::picture(window, section.calendarIcon, Pictures::calendar(48)), row, 1);
    QLabel* header = Look::label(window, section.headerName, section.header);
    header->setFont(Look::verdana(13, true));
    grid->addWidget(header, row, 2);
    QLabel* caption = Look::label(window, section.captionName, QStringLiteral("Anno:"));
    caption->setFont(Look::verdana(12));
    grid->addWidget(caption, row, 3);
    QLineEdit* edit = yearEdit(window, section.editName);
    // Two captions read "Anno:" and two buttons "Apri": the section's header
    // tells them apart.
    Look::setCaption(edit, caption);
    edit->setAccessibleName(Look::spokenCaption(caption->text()) + QStringLiteral(", ")
                            + Look::spokenCaption(section.header));
    grid->addWidget(edit, row, 4);
    QPushButton* button = Look::pushButton(window, section.buttonName, QStringLiteral("Apri"));
    button->setAccessibleName(button->text() + QStringLiteral(", ") + Look::spokenCaption(section.header));
    grid->addWidget(button, row, 5);
    return {edit, button};
}

// A picture button of the bottom band, its name under its picture.
QToolButton* bandButton(QWidget* window, const QString& name, QStyle::StandardPixmap picture, const QString& text)
{
    QToolButton* button = Look::imageButton(window, name, Look::standard(picture), text, 32);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return button;
}
}

TfrmMenuRegistro::TfrmMenuRegistro(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMenuRegistro"));
    setWindowTitle(QStringLiteral(" Kalvenor - Calendario Turni"));
    setWindowState(Qt::WindowMaximized);
    Look::verticalGradient(this, QColor(0x9F, 0xB8, 0xD6), Qt::white);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(createTitleBand());
    outer->addWidget(createInformationBar());
    outer->addStretch();
    outer->addLayout(createYearSections());
    outer->addStretch();
    outer->addLayout(createBottomBand());
    lblMemory = Look::hiddenLabel(this, QStringLiteral("lblMemory"), QStringLiteral("avvio"));

    setUpKeys();
    connectHandlers();
}

QLayout* TfrmMenuRegistro::createTitleBand()
{
    auto* band = new QHBoxLayout;
    band->addWidget(Look::picture(this, QStringLiteral("imgLogo01"), Pictures::logo(56)));
    band->addWidget(Look::picture(this, QStringLiteral("imgLogo02"), Pictures::title(QStringLiteral("Kalvenor"), 48)));
    band->addStretch();
    band->addWidget(Look::picture(this, QStringLiteral("imgLogo03"), Pictures::calendar(56)));
    return band;
}

QWidget* TfrmMenuRegistro::createInformationBar()
{
    QLabel* info =
        Look::label(this, QStringLiteral("lblInformazioni"),
                    QStringLiteral("In questo ambiente è possibile effettuare una programmazione dei turni di lavoro "
                                   "in base a un calendario giornaliero oppure settimanale."));
    info->setWordWrap(true);
    info->setFont(Look::verdana(11));
    info->setStyleSheet(QStringLiteral("color: white; background-color: #1F4E8C; padding: 8px;"));
    return info;
}

// The daily and the weekly section, centred.
QLayout* TfrmMenuRegistro::createYearSections()
{
    auto* sections = new QGridLayout;
    std::tie(txtAnnoFatture, btnApriFatture) = addYearSection(this, sections, 0, dailySection());
    std::tie(txtAnnoSet, btnApriAnnoSet) = addYearSection(this, sections, 1, weeklySection());
    auto* centre = new QHBoxLayout;
    centre->addStretch();
    centre->addLayout(sections);
    centre->addStretch();
    return centre;
}

QLayout* TfrmMenuRegistro::createBottomBand()
{
    imgGuida = bandButton(this, QStringLiteral("imgGuida"), QStyle::SP_DialogHelpButton, QStringLiteral("Guida"));
    imgEsci = bandButton(this, QStringLiteral("imgEsci"), QStyle::SP_DialogCloseButton, QStringLiteral("Esci"));
    return Look::rowWithEnds(imgGuida, imgEsci);
}

void TfrmMenuRegistro::setUpKeys()
{
    KeyHandler::tabOrder({txtAnnoFatture, btnApriFatture, txtAnnoSet, btnApriAnnoSet, imgGuida, imgEsci});
    // Digits, four at most, however they enter.
    for (QLineEdit* year : {txtAnnoFatture, txtAnnoSet})
        KeyHandler::inputRule(year, {KeyHandler::InputRule::Digits, KeyHandler::InputRule::Keep, 4});
    KeyHandler::returnChain({txtAnnoFatture, btnApriFatture}, false);
    KeyHandler::returnChain({txtAnnoSet, btnApriAnnoSet}, false);
}

void TfrmMenuRegistro::connectHandlers()
{
    connect(btnApriFatture, &QPushButton::clicked, this, &TfrmMenuRegistro::btnApriFattureClick);
    connect(btnApriAnnoSet, &QPushButton::clicked, this, &TfrmMenuRegistro::btnApriAnnoSetClick);
    connect(imgGuida, &QToolButton::clicked, this, &TfrmMenuRegistro::imgGuidaClick);
    connect(imgEsci, &QToolButton::clicked, this, &QWidget::close);
}

void TfrmMenuRegistro::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const QString year = Program::today().toString(QStringLiteral("yyyy"));
    ControlText::set(txtAnnoFatture, year);
    ControlText::set(txtAnnoSet, year);
    lblMemory->setText(QStringLiteral("avvio"));
    txtAnnoFatture->setFocus();
}

bool TfrmMenuRegistro::openRegister(QLineEdit* year, QWidget* editor, QLabel* editorFile, const QString& extension,
                                    const QString& token)
{
    // Four digits and nothing else name a register: whatever reached the
    // edit, the path cannot leave the program folder.
    const QString text = year->text();
    if (!CalendarYear::fromText(text)) {
        CalendarYear::refuse(this);
        year->setFocus();
        return false;
    }
    editorFile->setText(Program::folder() + text + extension);
    editor->setWindowTitle(QStringLiteral(" Kalvenor - Programmazione turni anno ") + text);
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
