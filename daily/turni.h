#pragma once
#include <QWidget>

#include <functional>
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

    // The pickers of the other archives, handed over by the start-up: each
    // opens a picker owned by the editor with a mode token.
    using Picker = std::function<void(QWidget* owner, const QString& token)>;
    Picker openTimetablePicker;  // token "turni"
    Picker openWorkerPicker;     // tokens "turni_01" .. "turni_12"

    RecordCycle& cycle() { return *cycle_; }
    QString archivePath() const;

    void impDataClick();
    void impNomeClick();
    void impLavoratoreClick(int slot);  // 1 .. 12
    void btnAllegaClick();
    void btnTrovaClick();
    void btnAnteprimaClick();
    void btnStampaClick();
    void btnEsportaClick();
    void btnGuidaClick();

private:
    void createToolBar();
    QList<QWidget*> createHeaderSection();
    QList<QWidget*> createSlotSection();
    void setKeyboardOrder(const QList<QWidget*>& fields);
    void createRecordCycle();
    void connectWorkerImports();
    bool requiredFields();

    std::unique_ptr<EditorChrome> chrome_;
    RecordCycle* cycle_;  // owned by the window
    QLineEdit* txtNome_;
    QLineEdit* txtData_;
};
