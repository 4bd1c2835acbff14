#pragma once
#include <QWidget>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// Empties a password edit and its undo history, which clear() would leave
// holding the text.
void forgetPassword(QLineEdit* edit);

// The login window: the first window, and the application's main one.
class TfrmPassword : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget* parent = nullptr);

    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdEsci;
    QPushButton* btnCambiaPassword;
    QLabel* lblMemory;  // kept for the window's layout; never holds the password

    void cmdOKClick();
    void btnCambiaPasswordClick();
    void cmdEsciClick();

protected:
    void showEvent(QShowEvent* event) override;
    // The window has no close box; a window manager that closes it anyway
    // ends the program, as "Esci" does.
    void closeEvent(QCloseEvent* event) override;

private:
    void addTitle(QBoxLayout* layout);
    void addFirstAccessNotice(QBoxLayout* layout);
    void addPasswordEntry(QBoxLayout* layout);
    void addBottomRow(QBoxLayout* layout);
    void connectHandlers();

    void txtPasswordChange();
};
