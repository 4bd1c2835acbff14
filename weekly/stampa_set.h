#pragma once
#include "reports/record_print.h"

#include <QDialog>

// Print and preview of the weekly table shown by their owner, the weekly
// editor, on one A4 landscape sheet.
class TfrmStampaSet : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStampaSet(QWidget* owner);
    RecordPrint dialog;
};

class TfrmAnteprimaSet : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAnteprimaSet(QWidget* owner);
    RecordPrint dialog;
};
