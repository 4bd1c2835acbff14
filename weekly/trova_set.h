#pragma once
#include "common/lists/list_search.h"

#include <QDialog>

#include <memory>

class ListWindow;
class QLabel;

// The weekly finder: the list window described for the register of the year
// open in the weekly editor.
class TfrmTrovaSet : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTrovaSet(QWidget* owner);
    ~TfrmTrovaSet() override;

    QLabel* lblMemory;  // the mode token: "settimanale"
    ListWindow& list() { return *list_; }

    static void open(QWidget* owner, const QString& token);
    // The register of the year open in the editor that opens it.
    static ListDescription description(QWidget* editor);

private:
    std::unique_ptr<ListWindow> list_;
};
