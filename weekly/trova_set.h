#pragma once
#include "common/list_search.h"

#include <QDialog>

#include <memory>

class ListWindow;
class QLabel;
class TfrmSettimanale;

// The weekly finder: the list window described for the register of the year
// open in the weekly editor.
class TfrmTrovaSet : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTrovaSet(TfrmSettimanale* owner);
    ~TfrmTrovaSet() override;

    QLabel* lblMemory;  // the mode token: "settimanale"
    ListWindow& list() { return *list_; }

    static void open(TfrmSettimanale* owner, const QString& token);
    static ListDescription description(const TfrmSettimanale* editor);

private:
    std::unique_ptr<ListWindow> list_;
};
