#pragma once
#include "reports/record_print.h"

#include <QDialog>

// Print and preview of the daily table shown by their owner, the daily editor.
class TfrmStampaTurno : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStampaTurno(QWidget* owner);
    RecordPrint dialog;
};

class TfrmAnteprimaTurno : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAnteprimaTurno(QWidget* owner);
    RecordPrint dialog;
};
