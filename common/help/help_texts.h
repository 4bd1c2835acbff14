#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The help texts of the menus and editors. A help text is made of paragraphs
// joined by CR LF CR LF, with nothing before the first or after the last.
namespace HelpTexts {

// The main menu: the overview of the whole system (35 paragraphs; its
// paragraphs 2 to 9 are the personnel paragraphs, 17 to 31 the
// shift-calendar paragraphs).
QString overviewTitle();
QString overview();
QStringList overviewParagraphs();

// The year menu, the daily editor and the weekly editor: one text, shared.
QString calendarTitle();
QString calendar();
QStringList calendarParagraphs();

// The personnel editor: paragraphs 2 to 9 of the overview.
QString personnelTitle();
QString personnel();
QStringList personnelParagraphs();

// The timetable editor.
QString timetableTitle();
QString timetable();
QStringList timetableParagraphs();

QString paragraphSeparator();  // CR LF CR LF
QString join(const QStringList& paragraphs);

struct Topic {
    QString title;
    QStringList paragraphs;
    // Headings of the manual only: each comes before the paragraph with
    // that 0-based index.
    QList<QPair<int, QString>> headings;
};
// Every help text of this module, in the order of the manual.
QList<Topic> topics();
}
