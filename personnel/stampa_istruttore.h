#pragma once
#include "reports/record_print.h"

#include <QDialog>

// Print and preview of the worker card shown by their owner, the personnel
// editor, on one A4 portrait sheet.
class TfrmStampaIstruttore : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStampaIstruttore(QWidget* owner);
    RecordPrint dialog;

    static void open(QWidget* owner);
};

class TfrmAnteprimaIstruttore : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAnteprimaIstruttore(QWidget* owner);
    RecordPrint dialog;

    static void open(QWidget* owner);
};
