#pragma once
#include <QDialog>

class QCalendarWidget;
class QFrame;
class QLabel;
class QLayout;
class QPushButton;

// The date picker: writes the chosen day, as dd/mm/yyyy, into the date field
// of its owner (the daily or the weekly editor) that its mode token names.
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

    // The owner's edit that a token names ("turni": txtData, "set_inizio":
    // txtDataInizio, "set_fine": txtDataFine), empty for any other token.
    // The token is compared exactly as written.
    static QString targetField(const QString& token);

private:
    QWidget* createCalendar();
    QLayout* createButtons();
    void connectHandlers();
};
