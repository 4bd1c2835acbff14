#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;

// The help window: a title, a read-only text, and the link to the manual.
class TfrmGuida : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget* owner);

    QLabel* lblTitolo;
    QPlainTextEdit* txtGuida;

    // Creates the window owned by the caller, sets title and text, shows it
    // modally and destroys it.
    static void open(QWidget* owner, const QString& title, const QString& text);
};

// The help texts of the menus and editors.
namespace HelpTexts {
QString overviewTitle();
QString overview();
QString calendarTitle();
QString calendar();
QString timetableTitle();
QString timetable();
}
