#pragma once
#include <QWidget>

#include <functional>
#include <memory>

class EditorChrome;
class QLabel;
class QLineEdit;
class RecordCycle;

// The weekly table editor: one table of the year's weekly register at a
// time, twelve slots by seven days.
class TfrmSettimanale : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSettimanale(QWidget* parent = nullptr);
    ~TfrmSettimanale() override;

    QLabel* lblFile;  // the register's full path, written by the year menu

    // The timetable picker, handed over by the start-up: it opens a picker
    // owned by the editor with the token "settimanale".
    std::function<void(QWidget* owner, const QString& token)> openTimetablePicker;

    RecordCycle& cycle() { return *cycle_; }
    QString archivePath() const;

    void impNomeClick();
    void impDatainizioClick();
    void impDataFineClick();
    void btnTrovaClick();
    void btnAllegaClick();
    void btnAnteprimaClick();
    void btnStampaClick();
    void btnGuidaClick();

private:
    void createToolBar();
    QList<QWidget*> createHeaderSection();
    QList<QWidget*> createGridSection();
    void setKeyboardOrder(const QList<QWidget*>& fields);
    void createRecordCycle();
    bool requiredFields();

    std::unique_ptr<EditorChrome> chrome_;
    RecordCycle* cycle_;  // owned by the window
    QLineEdit* txtNome_;
    QLineEdit* txtDataInizio_;
    QLineEdit* txtDataFine_;
};
