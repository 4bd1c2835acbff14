// The shared dialogs of the shell: date picker, attachments dialog, and the
// shell opener's targets of the callers built here.
#include "app/windows.h"
#include "base/control_text.h"
#include "base/file_dialog.h"
#include "base/messages.h"
#include "base/misc.h"
#include "base/modal_dialog.h"
#include "base/program.h"
#include "base/regional.h"
#include "common/controls/clickable_label.h"
#include "common/editor/allega_cartella.h"
#include "common/editor/calendario.h"
#include "common/help/guida.h"
#include "daily/turni.h"
#include "personnel/istruttori.h"
#include "support/testsupport.h"
#include "timetables/orari.h"
#include "weekly/settimanale.h"

#include <QCalendarWidget>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
const char* const kSixLabels[] = {"lblFile01", "lblDesc01", "lblFile02", "lblDesc02", "lblFile03", "lblDesc03"};

// The edit of that name in the window, added when the window (a stand-in
// still) has none.
QLineEdit* edit(QWidget* window, const QString& name)
{
    if (auto* e = window->findChild<QLineEdit*>(name))
        return e;
    auto* e = new QLineEdit(window);
    e->setObjectName(name);
    return e;
}

QLabel* label(QWidget* window, const QString& name)
{
    if (auto* l = window->findChild<QLabel*>(name))
        return l;
    auto* l = new QLabel(window);
    l->setObjectName(name);
    l->hide();
    return l;
}

QWidget* editorFor(const QString& token)
{
    if (token == QLatin1String("istruttori"))
        return frmIstruttori;
    if (token == QLatin1String("orari"))
        return frmOrari;
    if (token == QLatin1String("turni"))
        return frmTurni;
    if (token == QLatin1String("settimanale"))
        return frmSettimanale;
    return nullptr;
}

QStringList sixTexts(QWidget* editor)
{
    QStringList texts;
    for (const char* name : kSixLabels)
        texts << label(editor, QLatin1String(name))->text();
    return texts;
}

void setSixTexts(QWidget* editor, const QStringList& texts)
{
    for (int i = 0; i < 6; ++i)
        label(editor, QLatin1String(kSixLabels[i]))->setText(texts[i]);
}

// The next control that Tab reaches, skipping the parts of a composite
// control (the calendar's own buttons, a memo's scroll bars).
QWidget* nextTabStop(QWidget* from)
{
    for (QWidget* w = from->nextInFocusChain(); w != from; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && !from->isAncestorOf(w))
            return w;
    }
    return nullptr;
}

bool hasNoCloseButton(const QWidget* w)
{
    const Qt::WindowFlags f = w->windowFlags();
    return (f & Qt::CustomizeWindowHint) && !(f & Qt::WindowCloseButtonHint) && !(f & Qt::WindowSystemMenuHint)
           && !(f & Qt::WindowMinMaxButtonsHint);
}
}

class TestDialogs : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestSupport::ProgramFolder> folder_;
    QStringList opened_;

private slots:
    void initTestCase()
    {
        Regional::apply();
        // The real editors; one still a stand-in (the personnel editor) is
        // given the fields and labels it lacks.
        frmTurni = new TfrmTurni;
        frmSettimanale = new TfrmSettimanale;
        frmOrari = new TfrmOrari;
        frmIstruttori = new TfrmIstruttori;
        for (QWidget* editor : {static_cast<QWidget*>(frmTurni), static_cast<QWidget*>(frmSettimanale),
                                static_cast<QWidget*>(frmOrari), static_cast<QWidget*>(frmIstruttori)})
            sixTexts(editor);
    }

    void cleanupTestCase()
    {
        delete frmIstruttori;
        frmIstruttori = nullptr;
        delete frmOrari;
        frmOrari = nullptr;
        delete frmSettimanale;
        frmSettimanale = nullptr;
        delete frmTurni;
        frmTurni = nullptr;
    }

    void init()
    {
        folder_ = std::make_unique<TestSupport::ProgramFolder>();
        opened_.clear();
        TMisc::setOpenerForTests([this](const QString& target) { opened_ << target; });
    }

    void cleanup()
    {
        folder_.reset();
        TestSupport::resetSeams();
    }

    // ---- Date picker ---------------------------------------------------

    void datePickerWindow()
    {
        TfrmCalendario picker(frmTurni);
        QCOMPARE(picker.windowTitle(), QStringLiteral(" Importazione data"));
        QCOMPARE(picker.size(), QSize(253, 294));
        // No minimise or maximise: asked for by naming close alone, which an
        // X11 window manager otherwise adds with them.
        const Qt::WindowFlags f = picker.windowFlags();
        QVERIFY((f & Qt::CustomizeWindowHint) && (f & Qt::WindowCloseButtonHint));
        QVERIFY(!(f & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(picker.lblCampo001->text(), QStringLiteral("Importare una data:"));
        QCOMPARE(picker.btnAnnulla->text(), QStringLiteral("Annulla"));
        QCOMPARE(picker.btnImportaData->text(), QStringLiteral("Importa"));
        QVERIFY(picker.calAppuntamenti->parentWidget() == picker.bkgCalendario);
        QVERIFY(picker.lblMemory->isHidden());
        QCOMPARE(nextTabStop(picker.calAppuntamenti), static_cast<QWidget*>(picker.btnImportaData));
        QCOMPARE(nextTabStop(picker.btnImportaData), static_cast<QWidget*>(picker.btnAnnulla));
        QCOMPARE(nextTabStop(picker.btnAnnulla), static_cast<QWidget*>(picker.calAppuntamenti));
        QVERIFY(!picker.btnImportaData->autoDefault() && !picker.btnAnnulla->autoDefault());
    }

    void datePickerWritesTheField_data()
    {
        // clang-format off
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("field");
        QTest::newRow("turni") << "turni" << "txtData";
        QTest::newRow("set_inizio") << "set_inizio" << "txtDataInizio";
        QTest::newRow("set_fine") << "set_fine" << "txtDataFine";
        // clang-format on
    }

    void datePickerWritesTheField()
    {
        QFETCH(QString, token);
        QFETCH(QString, field);
        // The editor that opens the picker with this token.
        QWidget* window =
            token == QLatin1String("turni") ? static_cast<QWidget*>(frmTurni) : static_cast<QWidget*>(frmSettimanale);
        QCOMPARE(TfrmCalendario::targetField(token), field);
        QLineEdit* target = edit(window, field);
        ControlText::set(target, QStringLiteral("01/01/2000"));

        // Every opening starts at today, not at the date in the field.
        const QDate days[] = {QDate(2027, 3, 5), QDate(2028, 12, 31)};
        for (const QDate& today : days) {
            Program::setTodayForTests(today);
            QDate shown;
            TestSupport::onNextModal([&](QWidget* w) {
                auto* picker = qobject_cast<TfrmCalendario*>(w);
                QVERIFY(picker);
                QCOMPARE(picker->parentWidget(), window);
                QCOMPARE(picker->lblMemory->text(), token);
                shown = picker->calAppuntamenti->selectedDate();
                QTest::mouseClick(picker->btnImportaData, Qt::LeftButton);
            });
            TfrmCalendario::open(window, token);
            QCOMPARE(shown, today);
            QCOMPARE(target->text(), today.toString(QStringLiteral("dd/MM/yyyy")));
        }

        // A day picked on the calendar.
        TestSupport::onNextModal([](QWidget* w) {
            auto* picker = qobject_cast<TfrmCalendario*>(w);
            picker->calAppuntamenti->setSelectedDate(QDate(2027, 2, 9));
            QTest::mouseClick(picker->btnImportaData, Qt::LeftButton);
        });
        TfrmCalendario::open(window, token);
        QCOMPARE(target->text(), QStringLiteral("09/02/2027"));
    }

    void datePickerTokenIsNotTrimmed()
    {
        QLineEdit* target = edit(frmTurni, QStringLiteral("txtData"));
        ControlText::set(target, QStringLiteral("01/01/2000"));
        Program::setTodayForTests(QDate(2027, 3, 5));
        bool stayedOpen = false;
        TestSupport::onNextModal([&](QWidget* w) {
            auto* picker = qobject_cast<TfrmCalendario*>(w);
            QTest::mouseClick(picker->btnImportaData, Qt::LeftButton);
            stayedOpen = picker->isVisible();
            QTest::mouseClick(picker->btnAnnulla, Qt::LeftButton);
        });
        TfrmCalendario::open(frmTurni, QStringLiteral(" turni"));
        QVERIFY(stayedOpen);
        QCOMPARE(target->text(), QStringLiteral("01/01/2000"));
        QVERIFY(TfrmCalendario::targetField(QStringLiteral("Turni")).isEmpty());
        QVERIFY(TfrmCalendario::targetField(QStringLiteral("turni ")).isEmpty());
    }

    void datePickerAnnullaWritesNothing()
    {
        QLineEdit* target = edit(frmSettimanale, QStringLiteral("txtDataFine"));
        ControlText::set(target, QStringLiteral("07/07/2024"));
        TestSupport::onNextModal([](QWidget* w) {
            auto* picker = qobject_cast<TfrmCalendario*>(w);
            picker->calAppuntamenti->setSelectedDate(QDate(2030, 1, 1));
            QTest::mouseClick(picker->btnAnnulla, Qt::LeftButton);
        });
        TfrmCalendario::open(frmSettimanale, QStringLiteral("set_fine"));
        QCOMPARE(target->text(), QStringLiteral("07/07/2024"));
    }

    void datePickerWithoutTargetWindowCloses()
    {
        // A window without its field, or no window at all: nothing written,
        // the picker closes all the same.
        TfrmSettimanale* saved = frmSettimanale;
        frmSettimanale = nullptr;
        bool closed = false;
        TestSupport::onNextModal([&](QWidget* w) {
            auto* picker = qobject_cast<TfrmCalendario*>(w);
            QTest::mouseClick(picker->btnImportaData, Qt::LeftButton);
            closed = !picker->isVisible();
        });
        QWidget owner;
        TfrmCalendario::open(&owner, QStringLiteral("set_inizio"));
        frmSettimanale = saved;
        QVERIFY(closed);
    }

    // ---- Attachments dialog ----------------------------------------------

    void attachmentsWindow()
    {
        TfrmAllegaCartella d(frmOrari);
        QCOMPARE(d.windowTitle(), QStringLiteral(" Allega file"));
        QCOMPARE(d.size(), QSize(634, 534));
        QVERIFY(hasNoCloseButton(&d));
        QCOMPARE(d.lblRigo01->text(),
                 QStringLiteral(
                     "Selezionare i file da allegare alla scheda corrente servendosi del pulsante Sfoglia."));
        QCOMPARE(d.lblRigo02->text(),
                 QStringLiteral(
                     "Quindi fare clic su Applica e chiudi e poi sul pulsante Salva per salvare le modifiche."));
        QCOMPARE(d.lblRigo03->text(), QStringLiteral("Per aprire un file è sufficiente premere il pulsante Apri."));
        const char* names[3][7] =
            {{"shpFile01", "lblCampo01", "txtFile01", "imgCancella01", "btnSfoglia01", "btnApri01", "lblCampo02"},
             {"shpFile02", "lblCampo03", "txtFile02", "imgCancella02", "btnSfoglia02", "btnApri02", "lblCampo04"},
             {"shpFile03", "lblCampo05", "txtFile03", "imgCancella03", "btnSfoglia03", "btnApri03", "lblCampo06"}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(d.shpFile[i]->objectName(), QLatin1String(names[i][0]));
            QCOMPARE(d.lblCampoFile[i]->objectName(), QLatin1String(names[i][1]));
            QCOMPARE(d.txtFile[i]->objectName(), QLatin1String(names[i][2]));
            QCOMPARE(d.imgCancella[i]->objectName(), QLatin1String(names[i][3]));
            QCOMPARE(d.btnSfoglia[i]->objectName(), QLatin1String(names[i][4]));
            QCOMPARE(d.btnApri[i]->objectName(), QLatin1String(names[i][5]));
            QCOMPARE(d.lblCampoDesc[i]->objectName(), QLatin1String(names[i][6]));
            QCOMPARE(d.lblCampoFile[i]->text(), QStringLiteral("Percorso %1° file allegato:").arg(i + 1));
            QCOMPARE(d.lblCampoDesc[i]->text(), QStringLiteral("Descrizione %1° file allegato:").arg(i + 1));
            QVERIFY(d.txtFile[i]->isReadOnly());
            QVERIFY(!d.txtDesc[i]->isReadOnly());
            QVERIFY(!d.btnApri[i]->isEnabled());
            QCOMPARE(d.btnSfoglia[i]->text(), QStringLiteral("Sfoglia..."));
            QCOMPARE(d.btnApri[i]->text(), QStringLiteral("Apri"));
            QCOMPARE(d.txtDesc[i]->font().pointSize(), 12);
            QVERIFY(d.txtDesc[i]->font().bold());
        }
        QCOMPARE(d.btnAnnulla->text(), QStringLiteral("Annulla"));
        QCOMPARE(d.btnApplica->text(), QStringLiteral("Applica e chiudi"));
        QVERIFY(d.lblMemory->isHidden());

        QList<QWidget*> expected;
        for (int i = 0; i < 3; ++i)
            expected << d.txtFile[i] << d.imgCancella[i] << d.btnSfoglia[i] << d.btnApri[i] << d.txtDesc[i];
        expected << d.btnApplica << d.btnAnnulla;
        for (int k = 0; k + 1 < expected.size(); ++k)
            QCOMPARE(nextTabStop(expected[k]), expected[k + 1]);
        QCOMPARE(nextTabStop(expected.last()), expected.first());

        QCOMPARE(TfrmAllegaCartella::fileDialogTitle(), QStringLiteral("Selezionare il file da allegare:"));
        QCOMPARE(TfrmAllegaCartella::fileDialogFilter(), QStringLiteral("Tutti i file (*.*)"));
    }

    void attachmentsOpenFillsFromTheOpener()
    {
        setSixTexts(frmOrari, {QStringLiteral("  /doc/a.pdf "), QStringLiteral(" Contratto "), QString(),
                               QStringLiteral("Solo descrizione"), QStringLiteral("\t/doc/c.odt"), QString()});
        QStringList files, descs;
        QList<bool> apri;
        TestSupport::onNextModal([&](QWidget* w) {
            auto* d = qobject_cast<TfrmAllegaCartella*>(w);
            QVERIFY(d);
            QCOMPARE(d->parentWidget(), static_cast<QWidget*>(frmOrari));
            QCOMPARE(d->lblMemory->text(), QStringLiteral("orari"));
            for (int i = 0; i < 3; ++i) {
                files << d->txtFile[i]->text();
                descs << d->txtDesc[i]->text();
                apri << d->btnApri[i]->isEnabled();
            }
            QTest::mouseClick(d->btnAnnulla, Qt::LeftButton);
        });
        TfrmAllegaCartella::open(frmOrari, QStringLiteral("orari"));
        QCOMPARE(files, (QStringList{QStringLiteral("/doc/a.pdf"), QString(), QStringLiteral("/doc/c.odt")}));
        QCOMPARE(descs, (QStringList{QStringLiteral("Contratto"), QStringLiteral("Solo descrizione"), QString()}));
        QCOMPARE(apri, (QList<bool>{true, false, true}));
    }

    void attachmentsOpenerWithoutLabels()
    {
        // An opener that has none of the six labels: empty boxes, no crash.
        QWidget bare;
        bool empty = false;
        TestSupport::onNextModal([&](QWidget* w) {
            auto* d = qobject_cast<TfrmAllegaCartella*>(w);
            empty = true;
            for (int i = 0; i < 3; ++i)
                empty = empty && d->txtFile[i]->text().isEmpty() && d->txtDesc[i]->text().isEmpty();
            QTest::mouseClick(d->btnAnnulla, Qt::LeftButton);
        });
        TfrmAllegaCartella::open(&bare, QStringLiteral("orari"));
        QVERIFY(empty);
    }

    void attachmentsSfoglia()
    {
        TfrmAllegaCartella d(frmTurni);
        ControlText::set(d.txtFile[1], QStringLiteral("/vecchio/file.txt"));
        d.txtDesc[1]->setText(QStringLiteral("Descrizione"));

        FileDialog::setNextFileNameForTests(QStringLiteral("/home/utente/Documenti/turno 1.pdf"));
        QTest::mouseClick(d.btnSfoglia[0], Qt::LeftButton);
        QCOMPARE(d.txtFile[0]->text(), QStringLiteral("/home/utente/Documenti/turno 1.pdf"));
        QVERIFY(d.btnApri[0]->isEnabled());
        QCOMPARE(FileDialog::lastTitle(), QStringLiteral("Selezionare il file da allegare:"));
        QCOMPARE(FileDialog::lastFilter(), QStringLiteral("Tutti i file (*.*)"));
        QCOMPARE(FileDialog::lastFolder(), QDir::homePath());  // an empty slot starts at home

        // Cancel: nothing changes. A path whose folder is gone starts at home.
        FileDialog::setNextCancelForTests();
        QTest::mouseClick(d.btnSfoglia[1], Qt::LeftButton);
        QCOMPARE(FileDialog::lastFolder(), QDir::homePath());
        QCOMPARE(d.txtFile[1]->text(), QStringLiteral("/vecchio/file.txt"));
        QVERIFY(d.btnApri[1]->isEnabled());

        // A failing file dialog clears the path, without a message; the
        // description stays.
        FileDialog::setNextFailureForTests();
        QTest::mouseClick(d.btnSfoglia[1], Qt::LeftButton);
        QVERIFY(d.txtFile[1]->text().isEmpty());
        QVERIFY(!d.btnApri[1]->isEnabled());
        QCOMPARE(d.txtDesc[1]->text(), QStringLiteral("Descrizione"));
        QVERIFY(!QApplication::activeModalWidget());

        // The third slot's button fills only the third slot, and starts in
        // the folder of the path it holds.
        QTemporaryDir folder;
        ControlText::set(d.txtFile[2], QStringLiteral(" ") + folder.filePath(QStringLiteral("a b.pdf")));
        FileDialog::setNextFileNameForTests(QStringLiteral("/tmp/c"));
        QTest::mouseClick(d.btnSfoglia[2], Qt::LeftButton);
        QCOMPARE(FileDialog::lastFolder(), folder.path());
        QCOMPARE(d.txtFile[2]->text(), QStringLiteral("/tmp/c"));
        QCOMPARE(d.txtFile[0]->text(), QStringLiteral("/home/utente/Documenti/turno 1.pdf"));
    }

    // A chosen file whose path the record cannot keep as it is (a character
    // that Windows-1252 lacks) is refused with a word: the slot keeps what
    // it had, rather than a path with "?" that leads nowhere once saved.
    void attachmentsPathTheRecordCannotKeep_data()
    {
        // clang-format off
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("kept");
        QTest::newRow("accents of Windows-1252") << QStringLiteral("/home/utente/Attività/perché è così.pdf") << true;
        QTest::newRow("a Romanian name") << QStringLiteral("/home/utente/Ștefan/contratto.pdf") << false;
        QTest::newRow("a Polish name") << QStringLiteral("/srv/Łukasz.pdf") << false;
        QTest::newRow("an emoji") << QStringLiteral("/tmp/\U0001F600.txt") << false;
        // clang-format on
    }
    void attachmentsPathTheRecordCannotKeep()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, kept);
        Messages::startRecording();
        TfrmAllegaCartella d(frmTurni);
        ControlText::set(d.txtFile[0], QStringLiteral("/vecchio/file.txt"));
        FileDialog::setNextFileNameForTests(chosen);
        QTest::mouseClick(d.btnSfoglia[0], Qt::LeftButton);
        QCOMPARE(d.txtFile[0]->text(), kept ? chosen : QStringLiteral("/vecchio/file.txt"));
        if (kept) {
            QVERIFY(Messages::shown().isEmpty());
            return;
        }
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown().at(0).kind, Messages::Kind::Warning);
        QCOMPARE(Messages::shown().at(0).text,
                 QStringLiteral(
                     "Attenzione: il percorso del file scelto contiene caratteri che l'archivio non può "
                     "conservare.\n\r\n\rRinominare il file o la cartella che lo contiene, oppure scegliere un "
                     "altro file."));
    }

    void attachmentsApriEnabledOnlyForAPath()
    {
        TfrmAllegaCartella d(frmTurni);
        for (const QString& blank : {QString(), QStringLiteral("   "), QStringLiteral(" \t ")}) {
            ControlText::set(d.txtFile[0], blank);
            QVERIFY(!d.btnApri[0]->isEnabled());
        }
        ControlText::set(d.txtFile[0], QStringLiteral(" x "));
        QVERIFY(d.btnApri[0]->isEnabled());
    }

    void attachmentsApriOpensTheQuotedTrimmedPath()
    {
        TfrmAllegaCartella d(frmTurni);
        ControlText::set(d.txtFile[0], QStringLiteral("  /home/utente/I miei documenti/turno.pdf  "));
        ControlText::set(d.txtFile[1], QStringLiteral("\t/srv/condivisa/ordine.odt"));
        ControlText::set(d.txtFile[2], QStringLiteral("/percorso/che/non/esiste.doc"));
        QTest::mouseClick(d.btnApri[0], Qt::LeftButton);
        QTest::mouseClick(d.btnApri[1], Qt::LeftButton);
        QTest::mouseClick(d.btnApri[2], Qt::LeftButton);
        QTest::mouseClick(d.imgCancella[1], Qt::LeftButton);
        QTest::mouseClick(d.btnApri[1], Qt::LeftButton);  // disabled now: nothing
        QCOMPARE(opened_, (QStringList{QStringLiteral("\"/home/utente/I miei documenti/turno.pdf\""),
                                       QStringLiteral("\"/srv/condivisa/ordine.odt\""),
                                       QStringLiteral("\"/percorso/che/non/esiste.doc\"")}));
        QCOMPARE(TMisc::urlFor(opened_[0]),
                 QUrl::fromLocalFile(QStringLiteral("/home/utente/I miei documenti/turno.pdf")));
        // A missing file shows nothing.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void attachmentsClearIconKeepsTheDescription()
    {
        TfrmAllegaCartella d(frmTurni);
        ControlText::set(d.txtFile[1], QStringLiteral("/doc/b.pdf"));
        d.txtDesc[1]->setText(QStringLiteral("Ordine di servizio"));
        QVERIFY(d.btnApri[1]->isEnabled());
        QTest::mouseClick(d.imgCancella[1], Qt::LeftButton);
        QVERIFY(d.txtFile[1]->text().isEmpty());
        QCOMPARE(d.txtDesc[1]->text(), QStringLiteral("Ordine di servizio"));
        QVERIFY(!d.btnApri[1]->isEnabled());
        QCOMPARE(d.imgCancella[1]->cursor().shape(), Qt::PointingHandCursor);
    }

    // What the program writes into a field ends at the caret, in view: a
    // long path shows its file name, the date from the picker ends there too.
    void programWritesEndAtTheCaret()
    {
        const QString path = QStringLiteral(
            "/srv/condivisa/una cartella dal nome lungo/una cartella dal nome ancora più lungo/documento finale.pdf");
        setSixTexts(frmOrari, {path, QStringLiteral("Relazione"), QString(), QString(), QString(), QString()});
        int opened = -1;
        int chosen = -1;
        TestSupport::onNextModal([&](QWidget* w) {
            auto* d = qobject_cast<TfrmAllegaCartella*>(w);
            opened = d->txtFile[0]->cursorPosition();
            FileDialog::setNextFileNameForTests(path);
            QTest::mouseClick(d->btnSfoglia[1], Qt::LeftButton);
            chosen = d->txtFile[1]->cursorPosition();
            QTest::mouseClick(d->btnAnnulla, Qt::LeftButton);
        });
        TfrmAllegaCartella::open(frmOrari, QStringLiteral("orari"));
        QCOMPARE(opened, path.size());
        QCOMPARE(chosen, path.size());

        QLineEdit* date = edit(frmTurni, QStringLiteral("txtData"));
        TestSupport::onNextModal(
            [](QWidget* w) { QTest::mouseClick(qobject_cast<TfrmCalendario*>(w)->btnImportaData, Qt::LeftButton); });
        TfrmCalendario::open(frmTurni, QStringLiteral("turni"));
        QCOMPARE(date->cursorPosition(), 10);
    }

    void attachmentsApplyWritesBack_data()
    {
        // clang-format off
        QTest::addColumn<QString>("token");
        QTest::newRow("istruttori") << "istruttori";
        QTest::newRow("orari") << "orari";
        QTest::newRow("turni") << "turni";
        QTest::newRow("settimanale") << "settimanale";
        QTest::newRow("turni, blanks around") << "  turni ";
        // clang-format on
    }

    void attachmentsApplyWritesBack()
    {
        QFETCH(QString, token);
        QWidget* editor = editorFor(token.trimmed());
        const QStringList before{QStringLiteral("/a"), QStringLiteral("A"),  QStringLiteral("/b"),
                                 QStringLiteral("B"),  QStringLiteral("/c"), QStringLiteral("C")};
        setSixTexts(editor, before);
        const QString longPath = QStringLiteral("/") + QString(300, QLatin1Char('p')) + QStringLiteral(".pdf");
        const QString longDesc = QString(400, QLatin1Char('d'));
        QMap<QWidget*, QStringList> others;
        for (const QString& other : {QStringLiteral("istruttori"), QStringLiteral("orari"), QStringLiteral("turni"),
                                     QStringLiteral("settimanale")}) {
            if (editorFor(other) != editor)
                others.insert(editorFor(other), sixTexts(editorFor(other)));
        }
        bool closed = false;
        TestSupport::onNextModal([&](QWidget* w) {
            auto* d = qobject_cast<TfrmAllegaCartella*>(w);
            ControlText::set(d->txtFile[0], QStringLiteral("  /nuovo/uno.pdf\t"));
            d->txtDesc[0]->setText(QStringLiteral("  Primo  "));
            QTest::mouseClick(d->imgCancella[1], Qt::LeftButton);  // slot 2 cleared, its description stays
            ControlText::set(d->txtFile[2], longPath);
            d->txtDesc[2]->setText(longDesc);
            QTest::mouseClick(d->btnApplica, Qt::LeftButton);
            closed = !d->isVisible();
        });
        TfrmAllegaCartella::open(editor, token);
        QVERIFY(closed);
        // A description takes no more than the 250 characters that the record keeps.
        QCOMPARE(sixTexts(editor), (QStringList{QStringLiteral("/nuovo/uno.pdf"), QStringLiteral("Primo"), QString(),
                                                QStringLiteral("B"), longPath, QString(250, QLatin1Char('d'))}));
        // The other editors are untouched.
        for (auto it = others.cbegin(); it != others.cend(); ++it)
            QCOMPARE(sixTexts(it.key()), it.value());
    }

    void attachmentsAnnullaWritesNothing()
    {
        const QStringList before{QStringLiteral("/a"), QStringLiteral("A"), QStringLiteral("/b"),
                                 QStringLiteral("B"),  QString(),           QString()};
        setSixTexts(frmIstruttori, before);
        TestSupport::onNextModal([](QWidget* w) {
            auto* d = qobject_cast<TfrmAllegaCartella*>(w);
            FileDialog::setNextFileNameForTests(QStringLiteral("/x/y.txt"));
            QTest::mouseClick(d->btnSfoglia[2], Qt::LeftButton);
            d->txtDesc[0]->setText(QStringLiteral("cambiata"));
            QTest::mouseClick(d->imgCancella[1], Qt::LeftButton);
            QTest::mouseClick(d->btnAnnulla, Qt::LeftButton);
        });
        TfrmAllegaCartella::open(frmIstruttori, QStringLiteral("istruttori"));
        QCOMPARE(sixTexts(frmIstruttori), before);
    }

    void attachmentsUnknownTokenStaysOpen()
    {
        const QStringList before{QStringLiteral("/a"), QStringLiteral("A"), QString(), QString(), QString(), QString()};
        setSixTexts(frmTurni, before);
        bool stayedOpen = false;
        TestSupport::onNextModal([&](QWidget* w) {
            auto* d = qobject_cast<TfrmAllegaCartella*>(w);
            d->txtDesc[0]->setText(QStringLiteral("cambiata"));
            QTest::mouseClick(d->btnApplica, Qt::LeftButton);
            stayedOpen = d->isVisible();
            QTest::mouseClick(d->btnAnnulla, Qt::LeftButton);
        });
        TfrmAllegaCartella::open(frmTurni, QStringLiteral("Turni"));
        QVERIFY(stayedOpen);
        QCOMPARE(sixTexts(frmTurni), before);
    }

    void attachmentsEditorWithoutLabels()
    {
        // The token's editor lacks the labels (a stand-in): skipped, the
        // dialog closes.
        TfrmOrari* saved = frmOrari;
        frmOrari = new TfrmOrari;
        for (const char* name : kSixLabels) {
            // Renamed rather than deleted: a built editor keeps pointers to them.
            while (QLabel* l = frmOrari->findChild<QLabel*>(QLatin1String(name)))
                l->setObjectName(QStringLiteral("altro"));
        }
        bool closed = false;
        TestSupport::onNextModal([&](QWidget* w) {
            auto* d = qobject_cast<TfrmAllegaCartella*>(w);
            ControlText::set(d->txtFile[0], QStringLiteral("/a"));
            QTest::mouseClick(d->btnApplica, Qt::LeftButton);
            closed = !d->isVisible();
        });
        QWidget owner;
        TfrmAllegaCartella::open(&owner, QStringLiteral("orari"));
        QVERIFY(closed);
        delete frmOrari;
        frmOrari = saved;
    }

    // ---- Running a dialog modally ------------------------------------------

    void ownerDestroyedWhileTheDialogRuns()
    {
        // The owner goes, and the dialog with it, while exec() runs: the
        // dialog is destroyed once, and exec() ends as a cancel.
        auto* owner = new QWidget;
        QPointer<QWidget> shown;
        TestSupport::onNextModal([&](QWidget* w) {
            shown = w;
            delete owner;
        });
        ModalDialog<TfrmCalendario> picker(owner);
        QCOMPARE(picker.exec(), int(QDialog::Rejected));
        QVERIFY(shown.isNull());
        QVERIFY(picker.destroyed());
    }

    // ---- Shell opener ----------------------------------------------------

    void helpLinkOpensTheManualInQuotes()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/Cartella con spazi");
        QVERIFY(QDir().mkpath(folder));
        Program::setFolderForTests(folder);
        TfrmGuida guida(nullptr);
        QTest::mouseClick(guida.lnkWeb, Qt::LeftButton);
        QTest::mouseClick(guida.imgPDF, Qt::LeftButton);
        Program::setFolderForTests(folder_->path());
        const QString expected = QLatin1Char('"') + folder + QStringLiteral("/Guida.pdf\"");
        QCOMPARE(opened_, (QStringList{expected, expected}));
        const QUrl url = TMisc::urlFor(expected);
        QVERIFY(url.isLocalFile());
        QCOMPARE(url.toLocalFile(), folder + QStringLiteral("/Guida.pdf"));
    }

    void openerPassesAHostilePathAsOneLocalFile()
    {
        QTemporaryDir dir;
        const QString marker = dir.path() + QStringLiteral("/eseguito");
        const QString path = dir.path() + QStringLiteral("/a b/\"x\" $HOME `touch ") + marker
                             + QStringLiteral("` $(touch ") + marker + QStringLiteral(").pdf");
        const QString target = QLatin1Char('"') + path + QLatin1Char('"');

        // Through the attachments dialog: the caller quotes it.
        TfrmAllegaCartella d(frmTurni);
        ControlText::set(d.txtFile[0], path);
        QTest::mouseClick(d.btnApri[0], Qt::LeftButton);
        QCOMPARE(opened_, QStringList{target});

        const QUrl url = TMisc::urlFor(target);
        QVERIFY(url.isValid());
        QVERIFY(url.isLocalFile());
        QCOMPARE(url.toLocalFile(), path);

        // The real opener, where the platform has no desktop to hand it to
        // (offscreen): nothing runs.
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            TMisc::setOpenerForTests(nullptr);
            TMisc::Open(target);
            QTest::qWait(200);
            QVERIFY(!QFile::exists(marker));
        }
    }
};

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
