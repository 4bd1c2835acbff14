#pragma once
#include "base/messages.h"
#include "common/controls/key_handler.h"

#include <QSize>
#include <QString>

#include <functional>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// What a check tells the user, and whether the dialog then stays open for a
// correction (an input of the wrong form) or closes (a completed check).
struct CheckVerdict {
    bool staysOpen;
    Messages::Kind kind;  // Warning or Notice
    QString text;
};

// What one identifier check dialog is made of; everything else is shared.
struct CheckDescription {
    QString formName;  // e.g. frmPartitaIva
    QString caption;
    QSize clientSize;
    QString instruction;  // lblTitolo
    QString editName;     // e.g. txtPartitaIva
    QString editAccessibleName;
    int maxLength = 0;  // of typing; a prefilled text may be longer
    KeyHandler::InputRule input;
    std::function<CheckVerdict(const QString& editText)> check;
};

// The check dialog built into a form from a description: the banner, the
// instruction, the band with the edit and "Controlla", and "Chiudi" under it.
// Return in the edit moves to "Controlla"; a check reports its verdict and
// closes the form unless the input had the wrong form.
class CheckWindow {
public:
    CheckWindow(QDialog* form, CheckDescription description);

    QLineEdit* edit() const { return edit_; }
    QPushButton* btnControlla() const { return btnControlla_; }
    QPushButton* btnChiudi() const { return btnChiudi_; }
    const CheckDescription& description() const { return d_; }

    // The opener's text, whole and as it is, whatever the edit's rule; the
    // cursor at its end.
    void prefill(const QString& text);
    void btnControllaClick();

private:
    void setUpForm();
    QWidget* createPanel();
    QWidget* createBand(QWidget* panel);
    void connectHandlers();

    QDialog* form_;
    CheckDescription d_;
    QLineEdit* edit_;
    QPushButton* btnControlla_;
    QPushButton* btnChiudi_;
};
