#pragma once
#include "common/lists/list_search.h"

#include <QDialog>

#include <memory>

class ListWindow;
class QLabel;

// The timetable finder, also the timetable picker of the daily and weekly
// editors: the list window described for "Orari.pro".
class TfrmTrovaOrari : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTrovaOrari(QWidget* owner);
    ~TfrmTrovaOrari() override;

    // The mode token: "orari", "turni" or "settimanale".
    QLabel* lblMemory;

    ListWindow& list() { return *list_; }

    // The whole use by an opener: creates the window owned by the owner, sets
    // the token, shows it modally and destroys it.
    static void open(QWidget* owner, const QString& token);

    // What the window is, without the window (the search runs on it alone).
    static ListDescription description();

private:
    std::unique_ptr<ListWindow> list_;
};
