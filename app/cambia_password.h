#pragma once
#include <QWidget>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// Replaces the stored password once the old one has been given.
class TfrmCambiaPassword : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget* parent = nullptr);

    QLineEdit* txtPasswordOld;
    QLineEdit* txtPasswordNew;
    QLineEdit* txtConferma;
    QPushButton* cmdEsci;
    QPushButton* cmdOK;
    QLabel* lblMemory;  // kept for the window's layout; never holds a password

    void cmdOKClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void addTitle(QBoxLayout* layout);
    void addPasswordRows(QBoxLayout* layout);
    void setUpKeys();
    void connectHandlers();

    void editsChange();
};
