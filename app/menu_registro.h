#pragma once
#include <QWidget>

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QToolButton;

// The year menu: opens a year's daily or weekly register.
class TfrmMenuRegistro : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMenuRegistro(QWidget* parent = nullptr);

    QLineEdit* txtAnnoFatture;
    QPushButton* btnApriFatture;
    QLineEdit* txtAnnoSet;
    QPushButton* btnApriAnnoSet;
    QLabel* lblMemory;  // the exit token: "avvio", "registro" or "settimanale"

    void btnApriFattureClick();
    void btnApriAnnoSetClick();
    void imgGuidaClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLayout* createTitleBand();
    QWidget* createInformationBar();
    QLayout* createYearSections();
    QLayout* createBottomBand();
    void setUpKeys();
    void connectHandlers();

    QToolButton* imgGuida;
    QToolButton* imgEsci;

    // Writes the register path and the caption into the editor, then closes.
    bool openRegister(QLineEdit* year, QWidget* editor, QLabel* editorFile, const QString& extension,
                      const QString& token);
};
