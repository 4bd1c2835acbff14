#pragma once
#include "common/lists/list_search.h"

#include <QObject>
#include <QStringList>

class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

// The list window that the finders, the pickers and the expiring-contracts
// list share: the criteria panel panAvvio and the results panel panContainer,
// the search, the sorted fixed-pitch list, find next, the printed list and
// the double-click that applies the chosen records to the opener. A window
// owns one and describes itself; this builds its controls into the window.
class ListWindow : public QObject {
    Q_OBJECT
public:
    ListWindow(QDialog* form, ListDescription description);
    ~ListWindow() override;

    const ListDescription& description() const { return description_; }
    QLabel* lblMemory() const { return lblMemory_; }  // null in a list without criteria
    QListWidget* lstRecords() const { return lstRecords_; }
    QStringList lines() const { return lines_; }

    // The handlers.
    void btnCercaClick();
    void btnTrovaClick();
    void btnStampaClick();
    void lstRecordsDblClick();

    // The remembered find text of a kind of list window.
    static QString lastFind(const QString& kind);

    // Writes each field into the target's control of the same name (the
    // edit or combo "txt" + field, else the label "lbl" + field), trimmed as
    // stored. A missing target or control is skipped: nothing else changes.
    static void writeFields(QWidget* target, const Record& record, const QStringList& fields);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildCriteriaPanel();
    QWidget* buildCriteriaFields();
    QHBoxLayout* buildSearchRow();
    void buildResultsPanel();
    QHBoxLayout* buildFindRow();
    QWidget* buildList();
    QHBoxLayout* buildCloseRow();
    void connectListHandlers();
    void formShow();
    void formClose();
    void fill();
    void showLines();
    int itemHeight() const;  // of every item of the list
    void closeForm();

    QDialog* form_;
    ListDescription description_;
    QStringList lines_;  // the list's items, in list order

    QWidget* panAvvio_ = nullptr;
    QWidget* panContainer_ = nullptr;
    QList<QLineEdit*> criteria_;
    QLabel* lblConta_ = nullptr;
    QLabel* lblAttendere_ = nullptr;
    QLabel* lblMemory_ = nullptr;
    QPushButton* btnCerca_ = nullptr;
    QPushButton* btnAnnulla_ = nullptr;
    QLineEdit* txtTrova_ = nullptr;
    QPushButton* btnTrova_ = nullptr;
    QPushButton* btnChiudi_ = nullptr;
    QPushButton* btnStampa_ = nullptr;
    QListWidget* lstRecords_ = nullptr;
    QLabel* lblTrovate_ = nullptr;
};
