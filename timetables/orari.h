#pragma once
#include <QWidget>

#include <memory>

class EditorChrome;
class QLabel;
class QLineEdit;
class RecordCycle;

// The timetable editor: one scheme of "Orari.pro" at a time.
class TfrmOrari : public QWidget {
    Q_OBJECT
public:
    explicit TfrmOrari(QWidget* parent = nullptr);
    ~TfrmOrari() override;

    RecordCycle& cycle() { return *cycle_; }
    static QString archivePath();

    void btnAllegaClick();
    void btnTrovaClick();
    void btnStampaClick();
    void btnEsportaClick();
    void btnGuidaClick();

private:
    void createToolBar();
    QList<QWidget*> createHeaderSection();
    QList<QWidget*> createSlotSection();
    void createRecordCycle();

    std::unique_ptr<EditorChrome> chrome_;
    RecordCycle* cycle_;  // owned by the window
    QLineEdit* txtNome_;
};
