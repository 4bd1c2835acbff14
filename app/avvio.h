#pragma once
#include <QWidget>

class QToolButton;

// The main menu: the three working areas, help, credits, web site and exit.
class TfrmAvvio : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget* parent = nullptr);

    void imgAnagraficaClick();
    void imgOrariClick();
    void imgCalendarioClick();
    void imgGuidaClick();
    void imgCopyrightClick();
    void imgSitoClick();
    void imgEsciClick();

protected:
    void closeEvent(QCloseEvent* event) override;
};
