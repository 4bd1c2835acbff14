#pragma once
#include <QDialog>

class ClickableLabel;
class QLayout;
class QPushButton;

// The credits window.
class TfrmSplash : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* owner);

    ClickableLabel* lnkWeb;
    ClickableLabel* imgWeb;
    QPushButton* btnChiudi;

    void lnkWebClick();

private:
    QLayout* createLogo();
    QWidget* createSubtitle();
    QLayout* createLinkRow();
    void connectHandlers();
};
