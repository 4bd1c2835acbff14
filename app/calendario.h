#pragma once
#include <QDialog>

class QCalendarWidget;
class QFrame;
class QLabel;
class QPushButton;

// The date picker: writes the chosen day, as dd/mm/yyyy, into a date field of
// the daily or the weekly editor, as its mode token says.
class TfrmCalendario : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalendario(QWidget* owner);

    QLabel* lblCampo001;
    QFrame* bkgCalendario;
    QCalendarWidget* calAppuntamenti;
    QPushButton* btnAnnulla;
    QPushButton* btnImportaData;
    QLabel* lblMemory;  // the mode token: "turni", "set_inizio" or "set_fine"

    void btnImportaDataClick();
    void btnAnnullaClick();

    // The whole use by an opener: creates the picker owned by the owner, sets
    // the token, shows it modally and destroys it.
    static void open(QWidget* owner, const QString& token);

    // The edit that a token names ("turni": frmTurni's txtData, "set_inizio"
    // and "set_fine": frmSettimanale's txtDataInizio and txtDataFine), or
    // null when the token names none or the window has no such edit. The
    // token is compared exactly as written.
    static QWidget* targetWindow(const QString& token);
    static QString targetField(const QString& token);
};
