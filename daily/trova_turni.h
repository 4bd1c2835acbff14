#pragma once
#include "common/lists/list_search.h"

#include <QDialog>

#include <memory>

class ListWindow;
class QLabel;

// The daily finder: the list window described for the open year's register.
class TfrmTrovaTurni : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTrovaTurni(QWidget* owner);
    ~TfrmTrovaTurni() override;

    QLabel* lblMemory;  // the mode token: "turni"
    ListWindow& list() { return *list_; }

    static void open(QWidget* owner, const QString& token);
    // The register of the year open in the editor that opens it.
    static ListDescription description(QWidget* editor);

private:
    std::unique_ptr<ListWindow> list_;
};
