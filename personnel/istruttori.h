#pragma once
#include <QStringList>
#include <QWidget>

#include <memory>

class EditorChrome;
class QLineEdit;
class QToolButton;
class RecordCycle;

// The personnel editor: one worker card of "Dipendenti.pro" at a time.
class TfrmIstruttori : public QWidget {
    Q_OBJECT
public:
    explicit TfrmIstruttori(QWidget* parent = nullptr);
    ~TfrmIstruttori() override;

    RecordCycle& cycle() { return *cycle_; }
    static QString archivePath();
    // The codes that the two province edits offer, in their order.
    static QStringList provinces();

    void cmdFileClick();
    void cmdGuidaClick();
    void btnEmailClick();
    void btnCodFiscClick();
    void btnIvaClick();
    void btnIbanClick();
    void btnCartaClick();

private:
    void createToolBar();
    void nameTheProvinces();
    void shareTheWidth();
    void keepStatusOverCaptions();
    void setInputRules();
    void createRecordCycle();
    bool cardChecks();
    void newCardDefaults();
    QLineEdit* edit(const char* name) const;

    std::unique_ptr<EditorChrome> chrome_;
    RecordCycle* cycle_ = nullptr;
};
