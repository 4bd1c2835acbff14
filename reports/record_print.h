#pragma once
#include "reports/report.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTime>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

// One memo of a one-record print and where its value comes from. In the
// pattern every {name} stands for the text of the editor's control of that
// name, trimmed; the rest is taken as it stands:
//   {"titNome", "{txtNome}"}, {"txtIstruttore", "{txtCognome} {txtNome}"},
//   {"titData", "DATA:  {txtData} "}.
struct MemoSource {
    QString memo;
    QString pattern;

    static MemoSource control(const QString& memo, const QString& control)
    {
        return {memo, QLatin1Char('{') + control + QLatin1Char('}')};
    }
};

// The one-record print and preview dialog. It is built into a window of its
// own (the print or preview window of an editor, whose parent is the editor)
// and does all its work: the window only hands over its template and memo
// table.
class RecordPrint : public QObject {
    Q_OBJECT
public:
    enum class Form { Print, Preview };

    struct Setup {
        Form form = Form::Print;
        Report report;            // the template
        QList<MemoSource> memos;  // filled in this order, then txtCalce
        QPageLayout::Orientation orientation = QPageLayout::Landscape;
        QSize clientSize{364, 287};
    };

    RecordPrint(QDialog* window, Setup setup);

    QLabel* lblTitolo;
    QList<QLabel*> lblInfo;  // lblInfo01 .. lblInfo07
    QPushButton* btnAnnulla;
    QPushButton* btnStampa;
    Report repDocumento;

    // Fills the template from the editor, prepares it, prints it (or shows
    // the preview) and closes the window; a print that fails is reported and
    // leaves the window open.
    void btnStampaClick();
    void btnAnnullaClick();

    // A memo pattern read from the editor's controls at this moment.
    QString valueOf(const QString& pattern) const;
    QWidget* editor() const;

    // "Stampa eseguita in data dd/mm/yyyy alle ore hh:mm:ss".
    static QString footerText();
    static void setTimeForTests(const QTime& time);  // invalid: the clock again

private:
    struct FormTexts;
    static FormTexts textsOf(Form form);
    void createInfoBox(const FormTexts& texts);
    void createButtons(const QString& action);

    QDialog* window_;
    Setup setup_;
};
