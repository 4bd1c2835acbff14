#pragma once
#include <QWidget>
#include <memory>

class EditorChrome;
class QLabel;
class QLineEdit;
class RecordCycle;

// The daily table editor: one table of the year's register at a time.
class TfrmTurni : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTurni(QWidget* parent = nullptr);
    ~TfrmTurni() override;

    QLabel* lblFile;  // the register's full path, written by the year menu

    RecordCycle& cycle() { return *cycle_; }
    QString archivePath() const;

    void impDataClick();
    void impNomeClick();
    void btnAllegaClick();
    void btnTrovaClick();
    void btnAnteprimaClick();
    void btnStampaClick();
    void btnEsportaClick();
    void btnGuidaClick();

private:
    bool requiredFields();

    std::unique_ptr<EditorChrome> chrome_;
    std::unique_ptr<RecordCycle> cycle_;
    QLineEdit* txtNome_;
    QLineEdit* txtData_;
};
