#pragma once
#include "common/lists/list_search.h"

#include <QDialog>

#include <memory>

class ListWindow;
class QLabel;

// The worker finder, also the worker picker of the daily editor: the list
// window described for "Dipendenti.pro".
class TfrmTrovaIstruttori : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTrovaIstruttori(QWidget* owner);
    ~TfrmTrovaIstruttori() override;

    // The mode token: "istruttori", or "turni_01" .. "turni_12".
    QLabel* lblMemory;

    ListWindow& list() { return *list_; }

    // The whole use by an opener: creates the window owned by the owner, sets
    // the token, shows it modally and destroys it.
    static void open(QWidget* owner, const QString& token);

    static ListDescription description();

    // The worker's name as a daily slot receives it, added to what the slot
    // holds: "Cognome Nome", after ", " when the slot is not blank.
    static QString addedWorker(const QString& slot, const Record& card);

private:
    std::unique_ptr<ListWindow> list_;
};
