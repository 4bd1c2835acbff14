#pragma once
#include "personnel/check_window.h"
#include <QDialog>
#include <memory>

// The four identifier checks of a worker's card. The opener hands over the
// text to check; nothing is written back. open() runs the dialog modally,
// owned by the opener, and destroys it when it closes.

class TfrmPartitaIva : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPartitaIva(QWidget* owner);
    static CheckDescription description();
    static void open(QWidget* owner, const QString& text);
    CheckWindow& window() { return window_; }

private:
    CheckWindow window_;
};

class TfrmCodFisc : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget* owner);
    static CheckDescription description();
    static void open(QWidget* owner, const QString& text);
    CheckWindow& window() { return window_; }

private:
    CheckWindow window_;
};

class TfrmCarta : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCarta(QWidget* owner);
    static CheckDescription description();
    static void open(QWidget* owner, const QString& text);
    CheckWindow& window() { return window_; }

private:
    CheckWindow window_;
};

class TfrmIban : public QDialog {
    Q_OBJECT
public:
    explicit TfrmIban(QWidget* owner);
    static CheckDescription description();
    static void open(QWidget* owner, const QString& text);
    CheckWindow& window() { return window_; }

private:
    CheckWindow window_;
};
