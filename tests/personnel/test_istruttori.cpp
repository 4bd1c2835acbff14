#include "app/avvio.h"
#include "app/windows.h"
#include "base/control_text.h"
#include "base/file_dialog.h"
#include "base/messages.h"
#include "base/misc.h"
#include "base/program.h"
#include "common/controls/input_guard.h"
#include "common/editor/allega_cartella.h"
#include "common/help/help_texts.h"
#include "common/records/archive_file.h"
#include "common/records/record.h"
#include "personnel/istruttori.h"
#include "personnel/istruttori_record.h"
#include "personnel/worker_card_fixture.h"
#include "support/testsupport.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

using Messages::Kind;
Q_DECLARE_METATYPE(Kind)

namespace {
QWidget* field(const QString& name) { return frmIstruttori->findChild<QWidget*>(name); }
QLineEdit* edit(const char* name) { return frmIstruttori->findChild<QLineEdit*>(QString::fromLatin1(name)); }
QComboBox* combo(const char* name) { return frmIstruttori->findChild<QComboBox*>(QString::fromLatin1(name)); }
QLabel* label(const char* name) { return frmIstruttori->findChild<QLabel*>(QString::fromLatin1(name)); }
QToolButton* button(const char* name) { return frmIstruttori->findChild<QToolButton*>(QString::fromLatin1(name)); }
QString position() { return label("lblPosizione")->text(); }
QString textOf(QWidget* w)
{
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return qobject_cast<QLineEdit*>(w)->text();
}

// The 45 edits in record order: the schema's fields before the attachments.
QStringList editNames()
{
    QStringList names;
    for (int i = 0; i < 45; ++i)
        names << QStringLiteral("txt") + QString::fromLatin1(TSchedaLavoratore.fields[i].name);
    return names;
}

// Field i of card n in a made-up register: the card's number, and valid
// contract dates so that the card can be saved again.
QString madeUp(int i, int n)
{
    const QString name = QString::fromLatin1(TSchedaLavoratore.fields[i].name);
    if (name == QLatin1String("Decorrenza"))
        return QStringLiteral("%1/01/2025").arg(n);
    if (name == QLatin1String("Scadenza"))
        return QStringLiteral("%1/12/2026").arg(n);
    return QStringLiteral("%1%2").arg(TSchedaLavoratore.fields[i].capacity < 3 ? "" : "C").arg(n);
}

void makeRegister(const QString& path, int count)
{
    ArchiveFile file(path, TSchedaLavoratore.size());
    Record r(TSchedaLavoratore);
    for (int n = 1; n <= count; ++n) {
        for (int i = 0; i < TSchedaLavoratore.count; ++i)
            r.setText(i, madeUp(i, n));
        file.append(r.bytes());
    }
}

Record recordAt(const QString& path, qint64 n) { return TestSupport::readRecord(path, TSchedaLavoratore, n); }

qint64 countOf(const QString& path) { return TestSupport::recordCount(path, TSchedaLavoratore); }

void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
}

class TestIstruttori : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Startup::createWindows();
        // The smallest screen the card is made for (the offscreen screen is square).
        frmIstruttori->setWindowState(Qt::WindowNoState);
        frmIstruttori->resize(1366, 768);
        frmIstruttori->show();
        QVERIFY(QTest::qWaitForWindowActive(frmIstruttori));
    }
    void cleanupTestCase() { Startup::destroyWindows(); }
    void init()
    {
        Messages::startRecording();
        Program::setTodayForTests(QDate(2026, 12, 11));
        click("cmdNuovo");
        Messages::clearShown();
    }
    void cleanup() { TestSupport::resetSeams(); }

    void window()
    {
        QCOMPARE(frmIstruttori->windowTitle(), QStringLiteral(" Kalvenor - Anagrafica Lavoratori"));
        QVERIFY(!button("btnDuplica") && !button("cmdDuplica"));  // no duplicate command
        const QStringList provinces = TfrmIstruttori::provinces();
        QCOMPARE(provinces.size(), 112);
        QCOMPARE(QSet<QString>(provinces.begin(), provinces.end()).size(), 112);
        QCOMPARE(provinces.first(), QStringLiteral("AG"));
        QCOMPARE(provinces.mid(36, 4), (QStringList{"FI", "FM", "FO", "FR"}));
        QCOMPARE(provinces.last(), QStringLiteral("VV"));
        for (const char* name : {"txtProvNasc", "txtProvRes"}) {
            QStringList offered;
            for (int i = 0; i < combo(name)->count(); ++i)
                offered << combo(name)->itemText(i);
            QCOMPARE(offered, provinces);
            QVERIFY(combo(name)->isEditable());
        }
        // Every edit shows whole on the screen at 1366 x 768, its caption as its name.
        auto* page = frmIstruttori->findChild<QScrollArea*>();
        QVERIFY(page);
        QCOMPARE(frmIstruttori->size(), QSize(1366, 768));
        QVERIFY(!page->verticalScrollBar()->isVisible() && !page->horizontalScrollBar()->isVisible());
        const QRect seen = frmIstruttori->rect();
        QStringList shown = editNames();
        shown << "shpInfo";
        for (const QString& name : shown) {
            QWidget* w = field(name);
            QVERIFY2(w->isVisible(), qPrintable(name));
            QVERIFY2(seen.contains(QRect(w->mapTo(frmIstruttori, QPoint(0, 0)), w->size())), qPrintable(name));
            QVERIFY2(name == QLatin1String("shpInfo") || !w->accessibleName().isEmpty(), qPrintable(name));
        }
        QCOMPARE(edit("txtCarta")->accessibleName(), QStringLiteral("Carta di credito n."));
        QCOMPARE(edit("txtTotale")->accessibleName(), QStringLiteral("Compenso totale: €"));
        QCOMPARE(InputGuard::typingLimit(edit("txtRata")), 15);
        QCOMPARE(InputGuard::typingLimit(edit("txtPagamento")), 120);
    }

    void savedCardMatchesImage()
    {
        TestSupport::ProgramFolder folder;
        edit("txtCognome")->setFocus();
        TestSupport::typeText(edit("txtCognome"), QStringLiteral(" Niccolò"));
        TestSupport::typeText(edit("txtNome"), QStringLiteral("Anna "));
        TestSupport::typeText(edit("txtCodFisc"), QStringLiteral("nccnna80a41h501x"));
        TestSupport::typeText(combo("txtProvNasc"), QStringLiteral("rm"));
        TestSupport::typeText(edit("txtIban"), QStringLiteral("it60x0542811101000000123456"));
        for (const char* name : {"txtDecorrenza", "txtScadenza", "txtPreavviso", "txtTotale", "txtRata"})
            edit(name)->clear();
        TestSupport::typeText(edit("txtDecorrenza"), QStringLiteral("1/3/2025"));
        TestSupport::typeText(edit("txtScadenza"), QStringLiteral("28/02/2026"));
        TestSupport::typeText(edit("txtPreavviso"), QStringLiteral("30"));
        edit("txtTotale")->setFocus();
        TestSupport::typeText(edit("txtTotale"), QStringLiteral("1250,5"));
        QTest::keyClick(edit("txtTotale"), Qt::Key_Return);  // leaving it writes 1250,50
        TestSupport::typeText(edit("txtRata"), QStringLiteral("104,21"));
        label("lblFile01")->setText(QStringLiteral("/home/anna/contratto.pdf"));
        label("lblDesc03")->setText(QStringLiteral("Documento d'identità"));
        click("cmdSalva");
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].kind, Kind::Notice);
        QCOMPARE(Messages::shown()[0].text, QStringLiteral("La scheda corrente è stata inserita in archivio."));
        QCOMPARE(position(), QStringLiteral("1"));
        QCOMPARE(TestSupport::readBytes(folder.path("Dipendenti.pro")), WorkerCardFixture::image());
        QCOMPARE(edit("txtCognome")->text(), QStringLiteral(" Niccolò"));  // the screen keeps what was typed
    }

    // The checks in their order, as the user meets them: the first that
    // fails is the only message, the focus goes where it says, and the
    // register stays as it was.
    void saveChecks_data()
    {
        // clang-format off
        QTest::addColumn<QString>("cognome");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("decorrenza");
        QTest::addColumn<QString>("scadenza");
        QTest::addColumn<QString>("preavviso");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");  // txtNote: the focus stays where it was
        const QString ok = QStringLiteral("01/03/2025");
        const QString validDate = QStringLiteral(
            "\n\r\n\rPer poter salvare la scheda è necessario indicare una data valida nel formato gg/mm/aaaa.");
        QTest::newRow("surname and name blank")
            << "   "
            << "" << ok << ok << "0" << Kind::Warning
            << "Attenzione: per salvare la scheda è necessario indicare il cognome del lavoratore."
            << "txtCognome";
        QTest::newRow("name blank") << "Rossi"
                                    << "  " << ok << ok << "0" << Kind::Warning
                                    << "Attenzione: per salvare la scheda è necessario indicare il nome del lavoratore."
                                    << "txtNome";
        QTest::newRow("start blank")
            << "Rossi"
            << "Anna"
            << " "
            << ""
            << "" << Kind::Warning
            << "Attenzione: per salvare la scheda è necessario indicare la data di decorrenza del contratto di "
               "assunzione."
            << "txtDecorrenza";
        QTest::newRow("end blank")
            << "Rossi"
            << "Anna"
            << "31/04/2025"
            << ""
            << "0" << Kind::Warning
            << "Attenzione: per salvare la scheda è necessario indicare la data di scadenza del contratto di "
               "assunzione."
            << "txtScadenza";
        QTest::newRow("31 April, notice blank")
            << "Rossi"
            << "Anna"
            << "31/04/2025"
            << "29/02/2025"
            << "" << Kind::Plain << "Attenzione: la data di decorrenza del contratto 31/04/2025 non esiste." + validDate
            << "txtDecorrenza";
        QTest::newRow("five-digit year") << "Rossi"
                                         << "Anna"
                                         << "1/3/20255" << ok << "0" << Kind::Plain
                                         << "Attenzione: la data di decorrenza del contratto 1/3/20255 non esiste."
                                                + validDate
                                         << "txtDecorrenza";
        QTest::newRow("29 February 2025")
            << "Rossi"
            << "Anna" << ok << "29/02/2025"
            << "0" << Kind::Plain << "Attenzione: la data di scadenza del contratto 29/02/2025 non esiste." + validDate
            << "txtScadenza";
        QTest::newRow("end in letters") << "Rossi"
                                        << "Anna" << ok << "domani"
                                        << "0" << Kind::Plain
                                        << "Attenzione: la data di scadenza del contratto domani non esiste."
                                               + validDate
                                        << "txtScadenza";
        QTest::newRow("end the day before the start")
            << "Rossi"
            << "Anna"
            << " 1/3/25"
            << "28/02/2025 "
            << "" << Kind::Plain
            << "Attenzione: la data di scadenza del contratto (28/02/2025) non può essere anteriore a quella di "
               "decorrenza (1/3/25).\n\r\n\rPer poter salvare la scheda è necessario indicare un intervallo di "
               "tempo valido."
            << "txtNote";
        QTest::newRow("same day, notice blank")
            << "Rossi"
            << "Anna"
            << "1/3/25" << ok << "  " << Kind::Warning
            << "Attenzione: per salvare la scheda è necessario indicare i giorni di preavviso."
            << "txtPreavviso";
        // clang-format on
    }
    void saveChecks()
    {
        QFETCH(QString, cognome);
        QFETCH(QString, nome);
        QFETCH(QString, decorrenza);
        QFETCH(QString, scadenza);
        QFETCH(QString, preavviso);
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        TestSupport::ProgramFolder folder;
        const QString path = folder.path("Dipendenti.pro");
        makeRegister(path, 2);
        const QByteArray before = TestSupport::readBytes(path);
        click("cmdUltimo");
        edit("txtCognome")->setText(cognome);
        edit("txtNome")->setText(nome);
        edit("txtDecorrenza")->setText(decorrenza);
        edit("txtScadenza")->setText(scadenza);
        edit("txtPreavviso")->setText(preavviso);
        edit("txtNote")->setFocus();
        Messages::clearShown();
        click("cmdSalva");
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].kind, kind);
        QCOMPARE(Messages::shown()[0].text, text);
        QCOMPARE(QApplication::focusWidget(), field(focus));
        QCOMPARE(TestSupport::readBytes(path), before);
        QCOMPARE(edit("txtDecorrenza")->text(), decorrenza);
        QCOMPARE(position(), QStringLiteral("2"));
    }

    void saveAppendsThenRewrites()
    {
        TestSupport::ProgramFolder folder;
        const QString path = folder.path("Dipendenti.pro");
        makeRegister(path, 7);
        edit("txtCognome")->setText(QStringLiteral("Verdi"));
        edit("txtNome")->setText(QStringLiteral("Luca"));
        click("cmdSalva");
        QCOMPARE(position(), QStringLiteral("8"));
        QCOMPARE(Messages::shown()[0].text, QStringLiteral("La scheda corrente è stata inserita in archivio."));
        edit("txtZona")->setText(QStringLiteral("Terzo"));
        click("cmdSalva");  // the same card again: rewritten, not appended
        QCOMPARE(countOf(path), 8);
        QCOMPARE(recordAt(path, 8).text("Zona"), QStringLiteral("Terzo"));
        QCOMPARE(recordAt(path, 8).text("Decorrenza"), QStringLiteral("11/12/2026"));

        click("cmdPrimo");
        click("cmdAvanti");
        click("cmdAvanti");
        edit("txtNote")->setText(QStringLiteral("  Rinnovato  "));
        Messages::clearShown();
        click("cmdSalva");
        QCOMPARE(position(), QStringLiteral("3"));
        QCOMPARE(Messages::shown()[0].text,
                 QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
        QCOMPARE(countOf(path), 8);
        const Record third = recordAt(path, 3);
        QCOMPARE(third.text("Note"), QStringLiteral("Rinnovato"));
        QCOMPARE(third.text("Desc03"), QStringLiteral("C3"));
        QCOMPARE(recordAt(path, 4).text("Note"), QStringLiteral("C4"));
    }

    // Browsing fills all 51 controls, the combo edits and hidden labels too.
    void browseShowsEveryField()
    {
        TestSupport::ProgramFolder folder;
        makeRegister(folder.path("Dipendenti.pro"), 3);
        click("cmdUltimo");
        QCOMPARE(position(), QStringLiteral("3"));
        for (int i = 0; i < TSchedaLavoratore.count; ++i) {
            const QString name = QString::fromLatin1(TSchedaLavoratore.fields[i].name);
            QWidget* w = field((i < 45 ? QStringLiteral("txt") : QStringLiteral("lbl")) + name);
            const QString shown = i < 45 ? textOf(w) : qobject_cast<QLabel*>(w)->text();
            QCOMPARE(shown, madeUp(i, 3));
        }
        click("cmdIndietro");
        QCOMPARE(edit("txtCognome")->text(), QStringLiteral("C2"));
        QVERIFY(Messages::shown().isEmpty());
    }

    void emptyRegister()
    {
        TestSupport::ProgramFolder folder;
        edit("txtCognome")->setText(QStringLiteral("Sullo schermo"));
        for (const char* arrow : {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo"}) {
            Messages::clearShown();
            click(arrow);
            QCOMPARE(Messages::shown().size(), 1);
            QCOMPARE(Messages::shown()[0].kind, Kind::Notice);
            QCOMPARE(Messages::shown()[0].text, QStringLiteral("L'archivio non contiene nessuna scheda."));
        }
        QVERIFY(QFile::exists(folder.path("Dipendenti.pro")));
        QCOMPARE(countOf(folder.path("Dipendenti.pro")), 0);
        QCOMPARE(edit("txtCognome")->text(), QStringLiteral("Sullo schermo"));
    }

    void accessFailureKeepsTheCard()
    {
        TestSupport::ProgramFolder folder;
        QDir(folder.path()).mkdir(QStringLiteral("Dipendenti.pro"));  // a folder where the register should be
        edit("txtCognome")->setText(QStringLiteral("Verdi"));
        edit("txtNome")->setText(QStringLiteral("Luca"));
        for (const char* action : {"cmdSalva", "cmdPrimo", "cmdUltimo"}) {
            Messages::clearShown();
            click(action);
            QCOMPARE(Messages::shown().size(), 1);
            QCOMPARE(Messages::shown()[0].kind, Kind::Error);
            QCOMPARE(Messages::shown()[0].text,
                     QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione "
                                    "del programma."));
        }
        QCOMPARE(edit("txtCognome")->text(), QStringLiteral("Verdi"));
        QVERIFY(position().isEmpty());
    }

    void newCardDefaults()
    {
        TestSupport::ProgramFolder folder;
        makeRegister(folder.path("Dipendenti.pro"), 2);
        click("cmdUltimo");
        combo("txtProvRes")->setCurrentIndex(5);
        edit("txtNote")->setFocus();
        // Out to the main menu, and back in: a new card.
        click("cmdEsci");
        QVERIFY(!frmIstruttori->isVisible());
        QVERIFY(frmAvvio->isVisible());
        frmAvvio->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frmAvvio));
        QTest::mouseClick(frmAvvio->findChild<QWidget*>(QStringLiteral("btnAnagrafica")), Qt::LeftButton);
        QVERIFY(!frmAvvio->isVisible());
        frmIstruttori->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frmIstruttori));
        QVERIFY(position().isEmpty());
        const QStringList names = editNames();
        for (const QString& name : names) {
            const QString expected = name == QLatin1String("txtDecorrenza") || name == QLatin1String("txtScadenza")
                                         ? QStringLiteral("11/12/2026")
                                     : name == QLatin1String("txtPreavviso") ? QStringLiteral("0")
                                     : name == QLatin1String("txtTotale") || name == QLatin1String("txtRata")
                                         ? QStringLiteral("0,00")
                                         : QString();
            QCOMPARE(textOf(field(name)), expected);
        }
        for (const char* name : {"lblFile01", "lblFile02", "lblFile03", "lblDesc01", "lblDesc02", "lblDesc03"})
            QVERIFY(label(name)->text().isEmpty());
        QCOMPARE(combo("txtProvRes")->currentIndex(), -1);
        QCOMPARE(QApplication::focusWidget(), field("txtCognome"));
        QVERIFY(field("effCognome")->isVisible());
    }

    // What a user's keys leave in each kind of field.
    void typing_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("VAT number: digits only") << "txtIva"
                                                 << "12a3 -4.5"
                                                 << "12345";
        QTest::newRow("card number: no comma") << "txtCarta"
                                               << "4111,1111 x"
                                               << "41111111";
        QTest::newRow("notice days: at most three") << "txtPreavviso"
                                                    << "3a05 9"
                                                    << "305";
        QTest::newRow("total: the comma passes") << "txtTotale"
                                                 << "1.250,5€"
                                                 << "1250,5";
        QTest::newRow("instalment: the comma passes") << "txtRata"
                                                      << "-99,9"
                                                      << "99,9";
        QTest::newRow("tax code upper-cased") << "txtCodFisc"
                                              << "abc1"
                                              << "ABC1";
        QTest::newRow("sex keeps an accented letter") << "txtSesso"
                                                      << "è"
                                                      << "è";
        QTest::newRow("province combo upper-cased") << "txtProvNasc"
                                                    << "mi"
                                                    << "MI";
        QTest::newRow("province off the list stays") << "txtProvRes"
                                                     << " zz"
                                                     << "ZZ";
        QTest::newRow("IBAN trimmed and upper-cased") << "txtIban"
                                                      << " it60x "
                                                      << "IT60X";
        QTest::newRow("e-mail trimmed, case kept") << "txtEmail"
                                                   << " Anna@Posta.it "
                                                   << "Anna@Posta.it";
        QTest::newRow("surname as typed") << "txtCognome"
                                          << " de Luca "
                                          << " de Luca ";
        // clang-format on
    }
    void typing()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QWidget* w = field(name);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        w->setFocus();
        TestSupport::typeText(w, typed);
        QCOMPARE(textOf(w), shown);
    }

    // Leaving an amount rewrites it; nothing else does.
    void moneyOnLeaving_data()
    {
        // clang-format off
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one decimal") << "12,5"
                                     << "12,50";
        QTest::newRow("five decimals") << "1,23456"
                                       << "1,2346";
        QTest::newRow("empty") << ""
                               << "0,00";
        QTest::newRow("no number") << ",,"
                                   << "0,00";
        QTest::newRow("fifteen digits") << "123456789012345"
                                        << "123456789012345,00";
        // clang-format on
    }
    void moneyOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        for (const char* name : {"txtTotale", "txtRata"}) {
            edit(name)->clear();
            edit(name)->setFocus();
            QTest::keyClicks(edit(name), typed);
            QCOMPARE(edit(name)->text(), typed);
            QVERIFY(field(QStringLiteral("eff") + QString::fromLatin1(name).mid(3))->isVisible());
            QTest::keyClick(edit(name), Qt::Key_Tab);
            QCOMPARE(edit(name)->text(), shown);
            QVERIFY(!field(QStringLiteral("eff") + QString::fromLatin1(name).mid(3))->isVisible());
        }
    }

    // The rule lengthens a fifteen-digit amount: the total is stored cut to
    // its field, the instalment (a wider field) whole, and both come back.
    void longAmountsSaved()
    {
        TestSupport::ProgramFolder folder;
        edit("txtCognome")->setText(QStringLiteral("Verdi"));
        edit("txtNome")->setText(QStringLiteral("Luca"));
        for (const char* name : {"txtTotale", "txtRata"}) {
            edit(name)->clear();
            edit(name)->setFocus();
            QTest::keyClicks(edit(name), QStringLiteral("123456789012345"));
        }
        edit("txtNote")->setFocus();
        click("cmdSalva");
        const Record r = recordAt(folder.path("Dipendenti.pro"), 1);
        QCOMPARE(r.text("Totale"), QStringLiteral("123456789012345"));
        QCOMPARE(r.text("Rata"), QStringLiteral("123456789012345,00"));
        click("cmdNuovo");
        click("cmdPrimo");
        QCOMPARE(edit("txtRata")->text(), QStringLiteral("123456789012345,00"));
        // The user edits it within its length, as any field.
        edit("txtRata")->setFocus();
        edit("txtRata")->end(false);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(edit("txtRata"), Qt::Key_Backspace);
        QCOMPARE(edit("txtRata")->text(), QStringLiteral("12345678901234"));
        QTest::keyClicks(edit("txtRata"), QStringLiteral("67890"));
        QCOMPARE(edit("txtRata")->text(), QStringLiteral("123456789012346789"));
    }

    // Once the user empties an amount that the rule lengthened, or types
    // over all of it, the field takes no more than the record keeps, and
    // the rule writes it out without an exponent.
    void amountLimitAfterAClear_data()
    {
        QTest::addColumn<QString>("clear");
        QTest::newRow("all selected, Delete") << "delete";
        QTest::newRow("Backspace to the start") << "backspace";
        QTest::newRow("all selected, typed over") << "typed over";
    }
    void amountLimitAfterAClear()
    {
        QFETCH(QString, clear);
        QLineEdit* total = edit("txtTotale");
        total->setFocus();
        total->selectAll();
        QTest::keyClicks(total, "123456789012345");
        QTest::keyClick(total, Qt::Key_Tab);
        QCOMPARE(total->text(), QStringLiteral("123456789012345,00"));
        total->setFocus();
        if (clear == QLatin1String("backspace")) {
            total->end(false);
            for (int i = 0; i < 18; ++i)
                QTest::keyClick(total, Qt::Key_Backspace);
        } else {
            QTest::keyClick(total, Qt::Key_A, Qt::ControlModifier);
            if (clear == QLatin1String("delete"))
                QTest::keyClick(total, Qt::Key_Delete);
        }
        QTest::keyClicks(total, "987654321098765432");
        QCOMPARE(total->text(), QStringLiteral("987654321098765"));
        QTest::keyClick(total, Qt::Key_Tab);
        QCOMPARE(total->text(), QStringLiteral("987654321098765,00"));
    }

    // The save stores the amounts as they stand; only leaving the edit rewrites them.
    void saveKeepsAmountsAsTyped()
    {
        TestSupport::ProgramFolder folder;
        edit("txtCognome")->setText(QStringLiteral("Verdi"));
        edit("txtNome")->setText(QStringLiteral("Luca"));
        edit("txtTotale")->setFocus();
        edit("txtTotale")->clear();
        QTest::keyClicks(edit("txtTotale"), QStringLiteral("12,5"));
        click("cmdSalva");
        QCOMPARE(recordAt(folder.path("Dipendenti.pro"), 1).text("Totale"), QStringLiteral("12,5"));
        QCOMPARE(edit("txtTotale")->text(), QStringLiteral("12,5"));
    }

    // Return walks the 45 fields in record order and wraps at the end; Tab
    // walks them in the same order, each check button after its field, and
    // goes on from the last field to the tools.
    void returnChain()
    {
        const QStringList names = editNames();
        edit("txtCognome")->setFocus();
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(QApplication::focusWidget()->objectName(), names[i]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCOMPARE(QApplication::focusWidget(), field("txtCognome"));
        QVERIFY(Messages::shown().isEmpty());  // Return never saves
        QStringList tabs;
        for (const QString& name : names) {
            tabs << name;
            for (const char* beside : {"CodFisc", "Iva", "Email", "Iban", "Carta"})
                if (name == QLatin1String("txt") + QLatin1String(beside))
                    tabs << QLatin1String("btn") + QLatin1String(beside);
        }
        tabs << QStringLiteral("cmdNuovo") << QStringLiteral("cmdSalva");
        for (int i = 1; i < tabs.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), tabs[i]);
        }
    }

    void statusHints_data()
    {
        // clang-format off
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("hint");
        QTest::newRow("cmdNuovo") << "cmdNuovo"
                                  << "Prepara la schermata per la registrazione di una nuova scheda.";
        QTest::newRow("cmdSalva") << "cmdSalva"
                                  << "Salva la scheda corrente in archivio.";
        QTest::newRow("cmdTrova") << "cmdTrova"
                                  << "Trova una scheda in archivio.";
        QTest::newRow("cmdFile") << "cmdFile"
                                 << "Allega file alla scheda corrente.";
        QTest::newRow("cmdAnteprima") << "cmdAnteprima"
                                      << "Visualizza l'anteprima di stampa della scheda corrente.";
        QTest::newRow("cmdStampa") << "cmdStampa"
                                   << "Stampa la scheda corrente.";
        QTest::newRow("cmdPrimo") << "cmdPrimo"
                                  << "Visualizza la prima scheda in archivio.";
        QTest::newRow("cmdIndietro") << "cmdIndietro"
                                     << "Visualizza la scheda precedente in archivio.";
        QTest::newRow("cmdAvanti") << "cmdAvanti"
                                   << "Visualizza la scheda successiva in archivio.";
        QTest::newRow("cmdUltimo") << "cmdUltimo"
                                   << "Visualizza l'ultima scheda in archivio.";
        QTest::newRow("cmdEsporta") << "cmdEsporta"
                                    << "Esporta le schede in archivio in un file di Microsoft Excel.";
        QTest::newRow("cmdScaduti") << "cmdScaduti"
                                    << "Visualizza il riepilogo dei contratti in scadenza o scaduti.";
        QTest::newRow("cmdGuida") << "cmdGuida"
                                  << "Visualizza la guida in linea.";
        QTest::newRow("cmdEsci") << "cmdEsci"
                                 << "Esci da questa schermata di lavoro.";
        QTest::newRow("btnCodFisc") << "btnCodFisc"
                                    << "Controlla il codice fiscale.";
        QTest::newRow("btnIva") << "btnIva"
                                << "Controlla il numero di partita IVA.";
        QTest::newRow("btnEmail") << "btnEmail"
                                  << "Invia una e-mail all'indirizzo indicato.";
        QTest::newRow("btnIban") << "btnIban"
                                 << "Controlla l'IBAN.";
        QTest::newRow("btnCarta") << "btnCarta"
                                  << "Controlla il numero di carta di credito.";
        // clang-format on
    }
    void statusHints()
    {
        QFETCH(QString, control);
        QFETCH(QString, hint);
        QLabel* panInfo = label("panInfo");
        panInfo->clear();
        TestSupport::moveMouse(field(control));
        QCOMPARE(panInfo->text(), hint);
        QVERIFY(!field(control)->accessibleName().isEmpty());
        // The pointer over an edit, a caption, an icon or the status bar
        // leaves the text; over the bare backgrounds it clears it.
        for (const char* keeps : {"txtNome", "lblCampo001", "icoBlocco02", "txtProvRes", "panInfo", "shpInfo"}) {
            TestSupport::moveMouse(field(QString::fromLatin1(keeps)));
            QVERIFY2(panInfo->text() == hint, keeps);
        }
        for (const char* clears : {"shpSez02", "shpBarra05", "shpGruppo03", "shpCampi", "frmIstruttori"}) {
            QWidget* w = clears == QLatin1String("frmIstruttori") ? frmIstruttori : field(QString::fromLatin1(clears));
            panInfo->setText(hint);
            TestSupport::moveMouse(w, QPoint(w->width() - 2, w->height() - 2));
            QVERIFY2(panInfo->text().isEmpty(), clears);
        }
    }

    void focusHighlights()
    {
        const QStringList names = editNames();
        for (const QString& name : names) {
            QWidget* eff = field(QStringLiteral("eff") + name.mid(3));
            QVERIFY2(eff, qPrintable(name));
            field(name)->setFocus();
            QVERIFY2(eff->isVisible(), qPrintable(name));
        }
        edit("txtCognome")->setFocus();
        QVERIFY(!field("effRata")->isVisible());
        QVERIFY(field("effCognome")->isVisible());
    }

    // Each tool opens its window owned by the editor; the card stays as it is.
    void toolsOpenTheirWindows_data()
    {
        // clang-format off
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("window");
        QTest::newRow("find") << "cmdTrova" << "frmTrovaIstruttori";
        QTest::newRow("attach") << "cmdFile" << "frmAllegaCartella";
        QTest::newRow("preview") << "cmdAnteprima" << "frmAnteprimaIstruttore";
        QTest::newRow("print") << "cmdStampa" << "frmStampaIstruttore";
        QTest::newRow("export") << "cmdEsporta" << "frmExpIstruttori";
        QTest::newRow("expiring contracts") << "cmdScaduti" << "frmDaRinnovare";
        QTest::newRow("help") << "cmdGuida" << "frmGuida";
        // clang-format on
    }
    void toolsOpenTheirWindows()
    {
        QFETCH(QString, tool);
        QFETCH(QString, window);
        TestSupport::ProgramFolder folder;
        makeRegister(folder.path("Dipendenti.pro"), 2);
        click("cmdUltimo");
        edit("txtNote")->setText(QStringLiteral("Non salvata"));
        QString opened;
        QWidget* owner = nullptr;
        TestSupport::onNextModal([&](QWidget* w) {
            opened = w->objectName();
            owner = w->parentWidget();
            qobject_cast<QDialog*>(w)->reject();
        });
        click(qPrintable(tool));
        QCOMPARE(opened, window);
        QCOMPARE(owner, static_cast<QWidget*>(frmIstruttori));
        QCOMPARE(edit("txtNote")->text(), QStringLiteral("Non salvata"));
        QCOMPARE(position(), QStringLiteral("2"));
    }

    // A card picked in the finder shows as stored, with its number; the
    // field rules do not run on it.
    void finderLoadsACard()
    {
        TestSupport::ProgramFolder folder;
        makeRegister(folder.path("Dipendenti.pro"), 3);
        TestSupport::onNextModal([](QWidget* finder) {
            QTest::keyClicks(finder->findChild<QLineEdit*>(QStringLiteral("txtCognome")), QStringLiteral("c2"));
            QTest::mouseClick(finder->findChild<QPushButton*>(QStringLiteral("btnCerca")), Qt::LeftButton);
            auto* list = finder->findChild<QListWidget*>(QStringLiteral("lstRecords"));
            QCOMPARE(list->count(), 1);
            TestSupport::doubleClickRow(list, 0);
        });
        click("cmdTrova");
        QCOMPARE(position(), QStringLiteral("2"));
        for (int i = 0; i < TSchedaLavoratore.count; ++i) {
            const QString name = QString::fromLatin1(TSchedaLavoratore.fields[i].name);
            QWidget* w = field((i < 45 ? QStringLiteral("txt") : QStringLiteral("lbl")) + name);
            QCOMPARE(i < 45 ? textOf(w) : qobject_cast<QLabel*>(w)->text(), madeUp(i, 2));
        }
    }

    // Each check button opens its check with the trimmed field; the card stays as it is.
    void checkButtons_data()
    {
        // clang-format off
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("dialogEdit");
        QTest::addColumn<QString>("prefill");
        QTest::newRow("tax code") << "btnCodFisc" << "txtCodFisc" << "RSSMRA80A01H501U" << "frmCodFisc"
                                  << "txtCodFisc" << "RSSMRA80A01H501U";
        QTest::newRow("tax code of eleven digits") << "btnCodFisc" << "txtCodFisc" << " 12345678903 "
                                                   << "frmPartitaIva" << "txtPartitaIva" << "12345678903";
        QTest::newRow("empty tax code") << "btnCodFisc" << "txtCodFisc" << "  " << "frmCodFisc" << "txtCodFisc" << "";
        QTest::newRow("VAT number") << "btnIva" << "txtIva" << "12345678903" << "frmPartitaIva" << "txtPartitaIva"
                                    << "12345678903";
        QTest::newRow("IBAN") << "btnIban" << "txtIban" << "IT60X0542811101000000123456" << "frmIban" << "txtIban"
                              << "IT60X0542811101000000123456";
        QTest::newRow("IBAN with blanks") << "btnIban" << "txtIban" << " IT60X " << "frmIban" << "txtIban" << "IT60X";
        QTest::newRow("card number") << "btnCarta" << "txtCarta" << "4111111111111111 " << "frmCarta" << "txtNumero"
                                     << "4111111111111111";
        // clang-format on
    }
    void checkButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, dialog);
        QFETCH(QString, dialogEdit);
        QFETCH(QString, prefill);
        auto* e = frmIstruttori->findChild<QLineEdit*>(field);
        ControlText::set(e, typed);  // as a card read from the archive shows it
        QString opened, shown;
        TestSupport::onNextModal([&](QWidget* w) {
            opened = w->objectName();
            if (auto* d = w->findChild<QLineEdit*>(dialogEdit))
                shown = d->text();
            qobject_cast<QDialog*>(w)->reject();
        });
        click(qPrintable(button));
        QCOMPARE(opened, dialog);
        QCOMPARE(shown, prefill);
        QCOMPARE(e->text(), typed);
        QVERIFY(Messages::shown().isEmpty());
    }

    void emailButton_data()
    {
        // clang-format off
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("target");
        QTest::newRow("trimmed") << "  anna@posta.it "
                                 << "\"mailto:anna@posta.it\"";
        QTest::newRow("empty") << ""
                               << "\"mailto:\"";
        // clang-format on
    }
    void emailButton()
    {
        QFETCH(QString, address);
        QFETCH(QString, target);
        QStringList opened;
        TMisc::setOpenerForTests([&opened](const QString& t) { opened << t; });
        ControlText::set(edit("txtEmail"), address);
        click("btnEmail");
        QCOMPARE(opened, QStringList{target});
        QCOMPARE(edit("txtEmail")->text(), address);
    }

    // A stored address cannot add headers or attachments to the new message.
    void emailAddressIsOnlyTheRecipient()
    {
        const QUrl url = TMisc::urlFor(QStringLiteral("\"mailto:anna@posta.it?attach=/home/anna/.ssh/id_rsa&body=x\""));
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QVERIFY(!url.hasQuery());
        QCOMPARE(url.path(), QStringLiteral("anna@posta.it?attach=/home/anna/.ssh/id_rsa&body=x"));
        QCOMPARE(TMisc::urlFor(QStringLiteral("\"mailto:anna@posta.it\"")).toString(),
                 QStringLiteral("mailto:anna@posta.it"));
    }

    void help()
    {
        const TestSupport::OpenedHelp help = TestSupport::helpThrough(button("cmdGuida"));
        QCOMPARE(help.title, QStringLiteral("Applicazione Anagrafica Lavoratori."));
        QCOMPARE(QString(help.text).remove(QLatin1Char('\r')).split(QStringLiteral("\n\n")),
                 HelpTexts::personnelParagraphs());
    }

    // The attachments dialog changes the six hidden labels and nothing else.
    void attachments()
    {
        edit("txtCognome")->setText(QStringLiteral("Verdi"));
        label("lblFile02")->setText(QStringLiteral("/vecchio.pdf"));
        TestSupport::onNextModal([](QWidget* w) {
            auto* d = qobject_cast<TfrmAllegaCartella*>(w);
            QVERIFY(d);
            QCOMPARE(d->lblMemory->text(), QStringLiteral("istruttori"));
            QCOMPARE(d->txtFile[1]->text(), QStringLiteral("/vecchio.pdf"));
            FileDialog::setNextFileNameForTests(QStringLiteral("/contratto.pdf"));
            d->btnSfoglia[0]->click();
            d->txtDesc[0]->setText(QStringLiteral("Contratto"));
            d->btnApplica->click();
        });
        click("cmdFile");
        QCOMPARE(label("lblFile01")->text(), QStringLiteral("/contratto.pdf"));
        QCOMPARE(label("lblDesc01")->text(), QStringLiteral("Contratto"));
        QCOMPARE(label("lblFile02")->text(), QStringLiteral("/vecchio.pdf"));
        QCOMPARE(edit("txtCognome")->text(), QStringLiteral("Verdi"));
        QVERIFY(position().isEmpty());
    }
};

QTEST_MAIN(TestIstruttori)
#include "test_istruttori.moc"
