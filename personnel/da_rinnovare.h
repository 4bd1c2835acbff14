#pragma once
#include "common/lists/list_search.h"

#include <QDialog>

#include <memory>

class ListWindow;

// The expiring-contracts list: the results panel of the list window alone,
// filled when shown with every card whose contract ends within its notice
// days or has ended.
class TfrmDaRinnovare : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDaRinnovare(QWidget* owner);
    ~TfrmDaRinnovare() override;

    ListWindow& list() { return *list_; }

    // Created owned by the personnel editor, shown modally, destroyed.
    static void open(QWidget* owner);

    static ListDescription description();

private:
    std::unique_ptr<ListWindow> list_;
};
