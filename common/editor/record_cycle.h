#pragma once
#include "common/editor/field_binding.h"
#include "common/records/record.h"

#include <QObject>

#include <functional>

class QLabel;
class QWidget;

// The record cycle that every archive editor shares: new record, save by
// rewrite or append, the four arrows with their edge rules, duplicate, the
// record-number label and the messages. The editor describes itself; the
// cycle does the rest. The form owns its cycle, and whoever holds the form
// (a finder that loads a record into it) reaches the cycle through of().
class RecordCycle : public QObject {
    Q_OBJECT
public:
    struct Description {
        const RecordSchema* schema = nullptr;
        std::function<QString()> archivePath;  // asked at every operation
        std::function<bool()> requiredFields;  // shows its own warning; false stops the save
        std::function<void()> afterNewRecord;  // defaults of a new record, if any
        QWidget* firstField = nullptr;         // focused by New and Duplicate
    };

    // The form's controls are found by the fields' names; lblPosizione holds
    // the record number.
    RecordCycle(QWidget* form, QLabel* lblPosizione, Description description);

    // The cycle of a form, or null when the form has none.
    static RecordCycle* of(QWidget* form);

    void newRecord();
    void save();
    void first();
    void previous();
    void next();
    void last();
    void duplicate();

    // Shows record k, read by someone else (a finder's double-click).
    void show(const Record& record, qint64 k);
    // The same in the cycle of the form, if it has one: the apply of a
    // finder that loads the chosen record into the editor that opened it.
    static void showIn(QWidget* form, const Record& record, qint64 k);
    // The archive of the form's cycle, asked when called: what a finder or an
    // export opened by the form reads (empty when the form has no cycle).
    static std::function<QString()> archiveOf(QWidget* form);

    // Empty for a record not in the archive.
    QString position() const;

private:
    enum class Arrow { First, Previous, Next, Last };
    void browse(Arrow arrow);
    void accessError();

    QWidget* form_;
    QLabel* lblPosizione_;
    Description description_;
    FieldBinding binding_;
    Record buffer_;
};
