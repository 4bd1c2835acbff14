#pragma once
#include "reports/record_print.h"

#include <QDialog>

// Prints the timetable scheme shown by its owner, the timetable editor, on
// one A4 landscape sheet.
class TfrmStampaOrario : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStampaOrario(QWidget* owner);

    RecordPrint dialog;

    // The memos of the timetable sheet and the editor's controls they show.
    static QList<MemoSource> memoTable();
    // Created owned by the editor, shown modally, destroyed when closed.
    static void open(QWidget* owner);
};
