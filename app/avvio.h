#pragma once
#include <QList>
#include <QWidget>

class ClickableLabel;
class QLayout;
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

private:
    QWidget* createCentredPanel();
    QLayout* createTitleRow(QWidget* panel);
    QWidget* createSubtitle(QWidget* panel);
    QLayout* createAreas(QWidget* panel);
    QWidget* createWebSiteStrip(QWidget* panel);
    QLayout* createBottomRow(QWidget* panel);
    void orderTabs();
    void connectHandlers();

    QList<QWidget*> areaButtons_;  // the caption bars, left to right
    QToolButton* imgGuida;
    ClickableLabel* imgSito;
    QToolButton* imgCopyright;
    QToolButton* imgEsci;
};
