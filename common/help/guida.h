#pragma once
#include "common/help/help_texts.h"

#include <QDialog>
#include <QString>

class ClickableLabel;
class QBoxLayout;
class QFrame;
class QLabel;
class QLayout;
class QPlainTextEdit;
class QPushButton;

// The help window: a title, a read-only text, and the link to the manual.
class TfrmGuida : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget* owner);

    QFrame* shpSfondo;
    QLabel* imgLogo;
    QLabel* lblTitolo;
    QPlainTextEdit* txtGuida;
    ClickableLabel* imgPDF;
    ClickableLabel* lnkWeb;
    QPushButton* btnChiudi;

    void btnChiudiClick();
    void lnkWebClick();
    void lnkWebMouseDown();
    void lnkWebMouseUp();

    QColor currentLinkColour() const;

    // The text handed to TMisc::Open by the link: the program folder +
    // "Guida.pdf", in double quotes.
    static QString manualTarget();

    // Creates the window owned by the caller, sets title and text, shows it
    // modally and destroys it.
    static void open(QWidget* owner, const QString& title, const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createLogoBand();
    QLayout* createContent();
    void createTitle(QBoxLayout* content);
    void createText(QBoxLayout* content);
    QLayout* createBottomRow();
    void connectHandlers();
};
