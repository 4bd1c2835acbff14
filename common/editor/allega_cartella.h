#pragma once
#include <QDialog>

class ClickableLabel;
class QFrame;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

// The attachments dialog: the three files attached to the record on screen in
// an archive editor, chosen, described, cleared and opened here, and handed
// back to the editor that opened it.
class TfrmAllegaCartella : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAllegaCartella(QWidget* owner);

    static constexpr int kSlots = 3;

    QLabel* imgLogo;
    QLabel* lblRigo01;
    QLabel* lblRigo02;
    QLabel* lblRigo03;
    QFrame* shpFile[kSlots];
    QLabel* lblCampoFile[kSlots];  // lblCampo01, lblCampo03, lblCampo05
    QLineEdit* txtFile[kSlots];    // txtFile01..txtFile03
    ClickableLabel* imgCancella[kSlots];
    QPushButton* btnSfoglia[kSlots];
    QPushButton* btnApri[kSlots];
    QLabel* lblCampoDesc[kSlots];  // lblCampo02, lblCampo04, lblCampo06
    QLineEdit* txtDesc[kSlots];    // txtDesc01..txtDesc03
    QPushButton* btnAnnulla;
    QPushButton* btnApplica;
    QLabel* lblMemory;  // the mode token: "istruttori", "orari", "turni" or "settimanale"

    // The handlers of slot 0, 1 or 2 (the controls numbered 01, 02, 03).
    void btnSfogliaClick(int slot);
    void txtFileChange(int slot);
    void btnApriClick(int slot);
    void imgCancellaClick(int slot);
    void btnApplicaClick();
    void btnAnnullaClick();

    // The title and the filter entry of the file dialog.
    static QString fileDialogTitle();
    static QString fileDialogFilter();
    // Where the file dialog starts for a slot that holds this path: the
    // path's folder when it exists, else the user's home folder.
    static QString startFolder(const QString& path);
    // Why a chosen file's path was refused: the record cannot keep some of
    // its characters.
    static QString unkeptPath();

    // The tokens of the four editors ("istruttori", "orari", "turni",
    // "settimanale"), compared after trimming: the dialog hands the files
    // back to its owner, the editor that opened it.
    static bool isToken(const QString& token);

    // The whole use by an editor: creates the dialog owned by the editor, sets
    // the token, fills the six boxes with the trimmed texts of the editor's
    // hidden labels lblFile01, lblDesc01, ... lblDesc03 (a missing label
    // leaves its box empty), shows it modally and destroys it.
    static void open(QWidget* owner, const QString& token);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLayout* createHeader();
    QWidget* createSlot(int slot);
    void createPathControls(int slot);
    void createDescriptionControls(int slot);
    QLayout* createBottomRow();
    void orderTabs();
    void connectHandlers();
};
