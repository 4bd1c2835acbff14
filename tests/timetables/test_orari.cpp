#include "app/avvio.h"
#include "app/windows.h"
#include "base/desktop.h"
#include "base/messages.h"
#include "base/program.h"
#include "common/controls/input_guard.h"
#include "common/editor/record_cycle.h"
#include "common/records/archive_file.h"
#include "common/records/archive_messages.h"
#include "common/records/record.h"
#include "support/testsupport.h"
#include "timetables/orari.h"
#include "timetables/orari_record.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using Messages::Kind;

namespace {
QLineEdit* edit(const char* name) { return frmOrari->findChild<QLineEdit*>(QString::fromLatin1(name)); }
QLabel* label(const char* name) { return frmOrari->findChild<QLabel*>(QString::fromLatin1(name)); }
QToolButton* button(const char* name) { return frmOrari->findChild<QToolButton*>(QString::fromLatin1(name)); }
QString position() { return label("lblPosizione")->text(); }

// An archive of schemes named "Scheda 1" ... "Scheda n".
void makeArchive(const QString& path, int count)
{
    ArchiveFile file(path, TSchedaOrario.size());
    Record r(TSchedaOrario);
    for (int i = 1; i <= count; ++i) {
        r.setText("Nome", QStringLiteral("Scheda %1").arg(i));
        r.setText("File01", QStringLiteral("/allegato%1").arg(i));
        file.append(r.bytes());
    }
}

Record recordAt(const QString& path, qint64 n) { return TestSupport::readRecord(path, TSchedaOrario, n); }

qint64 countOf(const QString& path) { return TestSupport::recordCount(path, TSchedaOrario); }
}

class TestOrari : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Desktop::setUp();  // as the program runs: past a file-size limit a write fails
        Startup::createWindows();
        frmOrari->show();
        QVERIFY(QTest::qWaitForWindowActive(frmOrari));
    }
    void cleanupTestCase() { Startup::destroyWindows(); }
    void init()
    {
        Messages::startRecording();
        QTest::mouseClick(button("btnNuovo"), Qt::LeftButton);
        Messages::clearShown();
    }
    void cleanup() { TestSupport::resetSeams(); }

    void browse_data()
    {
        // clang-format off
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("start");  // the record number on screen
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("notice");
        QTest::newRow("empty, new, first") << 0 << "" << "cmdPrimo" << "" << true;
        QTest::newRow("empty, new, last") << 0 << "" << "cmdUltimo" << "" << true;
        QTest::newRow("empty, new, next") << 0 << "" << "cmdAvanti" << "" << true;
        QTest::newRow("empty, new, previous") << 0 << "" << "cmdIndietro" << "" << true;
        QTest::newRow("empty, on 1, first") << 0 << "1" << "cmdPrimo" << "1" << true;
        QTest::newRow("empty, on 1, next empties the number") << 0 << "1" << "cmdAvanti" << "" << true;
        QTest::newRow("empty, on 1, previous says nothing") << 0 << "1" << "cmdIndietro" << "1" << false;
        QTest::newRow("empty, on 2, previous") << 0 << "2" << "cmdIndietro" << "2" << true;
        QTest::newRow("one, new, next") << 1 << "" << "cmdAvanti" << "1" << false;
        QTest::newRow("one, new, previous") << 1 << "" << "cmdIndietro" << "1" << false;
        QTest::newRow("one, on 1, next") << 1 << "1" << "cmdAvanti" << "1" << false;
        QTest::newRow("one, on 1, previous") << 1 << "1" << "cmdIndietro" << "1" << false;
        QTest::newRow("three, new, first") << 3 << "" << "cmdPrimo" << "1" << false;
        QTest::newRow("three, new, last") << 3 << "" << "cmdUltimo" << "3" << false;
        QTest::newRow("three, new, next") << 3 << "" << "cmdAvanti" << "1" << false;
        QTest::newRow("three, new, previous") << 3 << "" << "cmdIndietro" << "1" << false;
        QTest::newRow("three, on 1, next") << 3 << "1" << "cmdAvanti" << "2" << false;
        QTest::newRow("three, on 2, previous") << 3 << "2" << "cmdIndietro" << "1" << false;
        QTest::newRow("three, on 3, next") << 3 << "3" << "cmdAvanti" << "3" << false;
        QTest::newRow("three, on 3, previous") << 3 << "3" << "cmdIndietro" << "2" << false;
        QTest::newRow("three, on 2, first") << 3 << "2" << "cmdPrimo" << "1" << false;
        QTest::newRow("three, on 2, last") << 3 << "2" << "cmdUltimo" << "3" << false;
        // clang-format on
    }
    void browse()
    {
        QFETCH(int, count);
        QFETCH(QString, start);
        QFETCH(QString, arrow);
        QFETCH(QString, after);
        QFETCH(bool, notice);
        TestSupport::ProgramFolder folder;
        if (count > 0)
            makeArchive(folder.path("Orari.pro"), count);
        edit("txtNome")->setText(QStringLiteral("Sullo schermo"));
        label("lblPosizione")->setText(start);

        QTest::mouseClick(button(qPrintable(arrow)), Qt::LeftButton);

        QCOMPARE(position(), after);
        if (notice) {
            QCOMPARE(Messages::shown().size(), 1);
            QCOMPARE(Messages::shown()[0].kind, Kind::Notice);
            QCOMPARE(Messages::shown()[0].text, ArchiveMessages::emptyArchive());
        } else {
            QVERIFY(Messages::shown().isEmpty());
        }
        const bool moved = !after.isEmpty() && after != start;
        QCOMPARE(edit("txtNome")->text(), moved ? QStringLiteral("Scheda ") + after : QStringLiteral("Sullo schermo"));
        if (moved)
            QCOMPARE(label("lblFile01")->text(), QStringLiteral("/allegato") + after);
        QVERIFY(QFile::exists(folder.path("Orari.pro")));  // any access creates the archive
    }

    void saveAppendsThenRewrites()
    {
        TestSupport::ProgramFolder folder;
        const QString path = folder.path("Orari.pro");
        edit("txtNome")->setFocus();
        QTest::keyClicks(edit("txtNome"), QStringLiteral("  Turno estivo  "));
        QTest::keyClicks(edit("txtInizio01"), QStringLiteral("08:00"));
        TestSupport::typeText(edit("txtAttivita01"), QStringLiteral("Apertura è €"));
        QTest::mouseClick(button("btnSalva"), Qt::LeftButton);
        QCOMPARE(position(), QStringLiteral("1"));
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].kind, Kind::Notice);
        QCOMPARE(Messages::shown()[0].text, ArchiveMessages::inserted());
        QCOMPARE(edit("txtNome")->text(), QStringLiteral("  Turno estivo  "));  // the screen keeps what was typed
        Record r = recordAt(path, 1);
        QCOMPARE(r.text("Nome"), QStringLiteral("Turno estivo"));
        QCOMPARE(r.bytes().mid(TSchedaOrario.offsetOf("Attivita01"), 13), QByteArray("\x0c"
                                                                                     "Apertura \xe8 \x80"));

        edit("txtPeriodo")->setText(QStringLiteral("Estate"));
        Messages::clearShown();
        QTest::mouseClick(button("btnSalva"), Qt::LeftButton);
        QCOMPARE(position(), QStringLiteral("1"));
        QCOMPARE(Messages::shown()[0].text, ArchiveMessages::saved());
        QCOMPARE(countOf(path), 1);
        QCOMPARE(recordAt(path, 1).text("Periodo"), QStringLiteral("Estate"));
    }

    void saveRewritesRecordReachedByBrowsing()
    {
        TestSupport::ProgramFolder folder;
        const QString path = folder.path("Orari.pro");
        makeArchive(path, 3);
        QTest::mouseClick(button("cmdAvanti"), Qt::LeftButton);
        QTest::mouseClick(button("cmdAvanti"), Qt::LeftButton);
        edit("txtNome")->setText(QStringLiteral("Seconda"));
        QTest::mouseClick(button("btnSalva"), Qt::LeftButton);
        QCOMPARE(countOf(path), 3);
        QCOMPARE(recordAt(path, 2).text("Nome"), QStringLiteral("Seconda"));
        QCOMPARE(recordAt(path, 2).text("File01"), QStringLiteral("/allegato2"));
        QCOMPARE(recordAt(path, 3).text("Nome"), QStringLiteral("Scheda 3"));
    }

    void saveWithoutName()
    {
        TestSupport::ProgramFolder folder;
        QTest::keyClicks(edit("txtNome"), QStringLiteral("   "));
        QTest::keyClicks(edit("txtSede"), QStringLiteral("Roma"));
        edit("txtSede")->setFocus();
        QTest::mouseClick(button("btnSalva"), Qt::LeftButton);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].kind, Kind::Warning);
        QCOMPARE(Messages::shown()[0].text,
                 QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome identificativo della "
                                "tabella dei turni."));
        QVERIFY(edit("txtNome")->hasFocus());
        QVERIFY(position().isEmpty());
        QVERIFY(!QFile::exists(folder.path("Orari.pro")));
    }

    void longAttachmentsCutOnSave()
    {
        TestSupport::ProgramFolder folder;
        edit("txtNome")->setText(QStringLiteral("Con allegati"));
        const QString longPath = QStringLiteral("/") + QString(299, QLatin1Char('p'));
        label("lblFile02")->setText(longPath);
        label("lblDesc03")->setText(QStringLiteral("  Descrizione  "));
        QTest::mouseClick(button("btnSalva"), Qt::LeftButton);
        const Record r = recordAt(folder.path("Orari.pro"), 1);
        QCOMPARE(r.text("File02"), longPath.left(250));
        QCOMPARE(r.text("Desc03"), QStringLiteral("Descrizione"));
    }

    void duplicate()
    {
        TestSupport::ProgramFolder folder;
        const QString path = folder.path("Orari.pro");
        makeArchive(path, 2);
        edit("txtNome")->setText(QStringLiteral("Nuova"));
        QTest::mouseClick(button("btnDuplica"), Qt::LeftButton);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].kind, Kind::Warning);
        QCOMPARE(Messages::shown()[0].text, ArchiveMessages::duplicateNotSaved());
        QCOMPARE(edit("txtNome")->text(), QStringLiteral("Nuova"));

        QTest::mouseClick(button("cmdPrimo"), Qt::LeftButton);
        label("lblDesc01")->setText(QStringLiteral("Descrizione"));
        edit("txtSede")->setText(QStringLiteral("Milano"));
        Messages::clearShown();
        QTest::mouseClick(button("btnDuplica"), Qt::LeftButton);
        QCOMPARE(Messages::shown()[0].kind, Kind::Notice);
        QCOMPARE(Messages::shown()[0].text,
                 QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                                "Al termine premere Salva per inserire la scheda in archivio."));
        QVERIFY(position().isEmpty());
        QVERIFY(label("lblFile01")->text().isEmpty());
        QVERIFY(label("lblDesc01")->text().isEmpty());
        QCOMPARE(edit("txtNome")->text(), QStringLiteral("Scheda 1"));
        QCOMPARE(edit("txtSede")->text(), QStringLiteral("Milano"));
        QVERIFY(edit("txtNome")->hasFocus());

        QTest::mouseClick(button("btnSalva"), Qt::LeftButton);
        QCOMPARE(position(), QStringLiteral("3"));
        QCOMPARE(recordAt(path, 3).text("Nome"), QStringLiteral("Scheda 1"));
        QCOMPARE(recordAt(path, 3).text("File01"), QString());
        QCOMPARE(recordAt(path, 1).text("File01"), QStringLiteral("/allegato1"));
        QCOMPARE(recordAt(path, 1).text("Sede"), QString());
    }

    void newRecordOnShowAndNew()
    {
        TestSupport::ProgramFolder folder;
        makeArchive(folder.path("Orari.pro"), 1);
        QTest::mouseClick(button("cmdPrimo"), Qt::LeftButton);
        QCOMPARE(position(), QStringLiteral("1"));
        QTest::mouseClick(button("btnNuovo"), Qt::LeftButton);
        QVERIFY(position().isEmpty());
        QVERIFY(edit("txtNome")->text().isEmpty());
        QVERIFY(label("lblFile01")->text().isEmpty());
        QVERIFY(edit("txtNome")->hasFocus());

        QTest::mouseClick(button("cmdPrimo"), Qt::LeftButton);
        QTest::mouseClick(button("btnEsci"), Qt::LeftButton);
        QVERIFY(!frmOrari->isVisible());
        QVERIFY(frmAvvio->isVisible());
        frmAvvio->hide();
        frmOrari->show();
        QVERIFY(position().isEmpty());
        QVERIFY(edit("txtNome")->text().isEmpty());
        frmOrari->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frmOrari));
    }

    void returnChainAndHighlights()
    {
        edit("txtNome")->setFocus();
        QWidget* eff = frmOrari->findChild<QWidget*>(QStringLiteral("effNome"));
        QVERIFY(eff->isVisible());
        const char* chain[] = {"txtNome",     "txtPeriodo", "txtSede",       "txtDisposizioni",
                               "txtInizio01", "txtFine01",  "txtAttivita01", "txtInizio02"};
        for (int i = 0; i + 1 < 8; ++i) {
            QTest::keyClick(edit(chain[i]), Qt::Key_Return);
            QVERIFY2(edit(chain[i + 1])->hasFocus(), chain[i + 1]);
        }
        QVERIFY(!eff->isVisible());
        edit("txtAttivita12")->setFocus();
        QTest::keyClick(edit("txtAttivita12"), Qt::Key_Return);
        QVERIFY(edit("txtAnnotazioni")->hasFocus());
        QTest::keyClick(edit("txtAnnotazioni"), Qt::Key_Return);
        QVERIFY(edit("txtNome")->hasFocus());
        QCOMPARE(InputGuard::typingLimit(edit("txtNome")), 50);
        QCOMPARE(InputGuard::typingLimit(edit("txtDisposizioni")), 250);
        QCOMPARE(InputGuard::typingLimit(edit("txtInizio05")), 5);
        QCOMPARE(InputGuard::typingLimit(edit("txtAttivita05")), 120);
    }

    void statusHints()
    {
        // Moves as the window system delivers them: an image button ignores
        // them, so each also reaches the bar behind it.
        QLabel* info = label("panInfo");
        frmOrari->setWindowState(Qt::WindowNoState);
        frmOrari->resize(1280, 1000);  // the whole panel in the window
        const QString salva = QStringLiteral("Salva la scheda corrente in archivio.");
        TestSupport::moveMouse(button("btnSalva"));
        QCOMPARE(info->text(), salva);
        TestSupport::moveMouse(button("btnSalva"), button("btnSalva")->rect().center() + QPoint(3, 2));
        QCOMPARE(info->text(), salva);
        TestSupport::moveMouse(button("cmdUltimo"));
        QCOMPARE(info->text(), QStringLiteral("Visualizza l'ultima scheda in archivio."));
        TestSupport::moveMouse(button("cmdUltimo"), QPoint(1, 1));
        QCOMPARE(info->text(), QStringLiteral("Visualizza l'ultima scheda in archivio."));
        // The edits change nothing; a section's background clears the line.
        TestSupport::moveMouse(edit("txtDisposizioni"));
        QCOMPARE(info->text(), QStringLiteral("Visualizza l'ultima scheda in archivio."));
        TestSupport::moveMouse(frmOrari->findChild<QWidget*>(QStringLiteral("shpSez02")), QPoint(2, 2));
        QVERIFY(info->text().isEmpty());
        TestSupport::moveMouse(button("btnEsporta"));
        QCOMPARE(info->text(), QStringLiteral("Esporta le schede in archivio in un file di Microsoft Excel."));
        TestSupport::moveMouse(frmOrari->findChild<QWidget*>(QStringLiteral("shpPulsanti")), QPoint(1, 1));
        QVERIFY(info->text().isEmpty());
        TestSupport::moveMouse(button("btnGuida"));
        QCOMPARE(info->text(), QStringLiteral("Visualizza la guida in linea."));
        TestSupport::moveMouse(frmOrari, QPoint(2, 2));
        QVERIFY(info->text().isEmpty());
        frmOrari->setWindowState(Qt::WindowMaximized);
    }

    void accessFailures_data()
    {
        // clang-format off
        QTest::addColumn<QString>("fault");
        QTest::newRow("folder in place of the archive") << "directory";
        QTest::newRow("archive without permissions") << "unreadable";
        QTest::newRow("read-only program folder") << "readonly";
        // clang-format on
    }
    void accessFailures()
    {
        QFETCH(QString, fault);
        if (fault != QLatin1String("directory") && !TestSupport::permissionsApply())
            QSKIP("file permissions do not bind this user");
        TestSupport::ProgramFolder folder;
        const QString path = folder.path("Orari.pro");
        QByteArray before;
        if (fault == QLatin1String("directory")) {
            QDir(folder.path()).mkdir(QStringLiteral("Orari.pro"));
        } else if (fault == QLatin1String("unreadable")) {
            makeArchive(path, 2);
            before = TestSupport::readBytes(path);
            QFile::setPermissions(path, QFileDevice::Permissions());
        } else {
            QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
        }
        edit("txtNome")->setText(QStringLiteral("Da salvare"));
        label("lblPosizione")->setText(QStringLiteral("2"));
        for (const char* action : {"btnSalva", "cmdPrimo", "cmdAvanti", "cmdIndietro", "cmdUltimo", "btnDuplica"}) {
            Messages::clearShown();
            QTest::mouseClick(button(action), Qt::LeftButton);
            QCOMPARE(Messages::shown().size(), 1);
            QCOMPARE(Messages::shown()[0].kind, Kind::Error);
            QCOMPARE(Messages::shown()[0].text,
                     QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione "
                                    "del programma."));
            QCOMPARE(edit("txtNome")->text(), QStringLiteral("Da salvare"));
            // Only the duplicate has emptied the number before it failed.
            QCOMPARE(position(),
                     QString::fromLatin1(action) == QLatin1String("btnDuplica") ? QString() : QStringLiteral("2"));
        }
        if (fault == QLatin1String("unreadable")) {
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            QCOMPARE(TestSupport::readBytes(path), before);
        }
    }

    // A symbolic link in the program folder at the archive's name: refused
    // with the access error, whatever it points to, and nothing written
    // there. The folder itself may be reached through a link.
    void linkedArchive_data()
    {
        // clang-format off
        QTest::addColumn<QString>("link");
        QTest::newRow("archive linked to a file of the user's") << "Orari.pro";
        QTest::newRow("archive linked to a missing file") << "Orari.pro missing";
        QTest::newRow("program folder reached through a link") << "folder";
        // clang-format on
    }
    void linkedArchive()
    {
        QFETCH(QString, link);
        TestSupport::ProgramFolder folder;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("lettera.txt"));
        const QByteArray letter("Cara Anna,\n");
        if (link == QLatin1String("folder")) {
            QVERIFY(QFile::link(folder.path(), elsewhere.filePath(QStringLiteral("cartella"))));
            Program::setFolderForTests(elsewhere.filePath(QStringLiteral("cartella")));
        } else {
            if (link == QLatin1String("Orari.pro")) {
                QFile f(target);
                QVERIFY(f.open(QIODevice::WriteOnly) && f.write(letter) == letter.size());
            }
            QVERIFY(QFile::link(target, folder.path(QStringLiteral("Orari.pro"))));
        }
        edit("txtNome")->setText(QStringLiteral("Turno notte"));
        QTest::mouseClick(button("btnSalva"), Qt::LeftButton);
        QTest::mouseClick(button("cmdPrimo"), Qt::LeftButton);
        if (link == QLatin1String("folder")) {
            QCOMPARE(Messages::shown().size(), 1);
            QCOMPARE(Messages::shown()[0].text, ArchiveMessages::inserted());
            QCOMPARE(recordAt(folder.path("Orari.pro"), 1).text("Nome"), QStringLiteral("Turno notte"));
            return;
        }
        QCOMPARE(Messages::shown().size(), 2);
        for (const Messages::Shown& shown : Messages::shown()) {
            QCOMPARE(shown.kind, Kind::Error);
            QCOMPARE(shown.text, ArchiveMessages::accessError());
        }
        QCOMPARE(position(), QString());
        if (link == QLatin1String("Orari.pro"))
            QCOMPARE(TestSupport::readBytes(target), letter);
        else
            QVERIFY(!QFileInfo::exists(target));
    }

    // A file-size limit (ulimit -f) that the save would pass: the access
    // error, the records as they were, and the program goes on.
    void fileSizeLimit_data()
    {
        // clang-format off
        QTest::addColumn<QString>("position");
        QTest::addColumn<qint64>("room");
        QTest::newRow("append, room for part of the record") << "" << qint64(100);
        QTest::newRow("rewrite of the last record, across the limit") << "2" << qint64(-100);
        // clang-format on
    }
    void fileSizeLimit()
    {
        QFETCH(QString, position);
        QFETCH(qint64, room);
        TestSupport::ProgramFolder folder;
        const QString path = folder.path("Orari.pro");
        makeArchive(path, 2);
        const QByteArray before = TestSupport::readBytes(path);
        edit("txtNome")->setText(QStringLiteral("Oltre il limite"));
        label("lblPosizione")->setText(position);
        {
            TestSupport::FileSizeLimit limit(before.size() + room);
            QTest::mouseClick(button("btnSalva"), Qt::LeftButton);
        }
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].kind, Kind::Error);
        QCOMPARE(Messages::shown()[0].text, ArchiveMessages::accessError());
        QCOMPARE(::position(), position);
        QCOMPARE(countOf(path), 2);
        QCOMPARE(TestSupport::readBytes(path).left(before.size()), before);
    }

    // Record numbers beyond an int: the last of 2^31 + 1 records is shown,
    // rewritten in place and left for the one before it.
    void hugeArchive()
    {
        TestSupport::ProgramFolder folder;
        const QString path = folder.path("Orari.pro");
        if (!TestSupport::sparseFile(path, TestSupport::kHugeCount * TSchedaOrario.size()))
            QSKIP("the file system holds no file this large");
        QTest::mouseClick(button("cmdUltimo"), Qt::LeftButton);
        QVERIFY(Messages::shown().isEmpty());
        QCOMPARE(position(), QStringLiteral("2147483649"));
        edit("txtNome")->setText(QStringLiteral("In fondo"));
        QTest::mouseClick(button("btnSalva"), Qt::LeftButton);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].text, ArchiveMessages::saved());
        QCOMPARE(recordAt(path, TestSupport::kHugeCount).text("Nome"), QStringLiteral("In fondo"));
        QTest::mouseClick(button("cmdIndietro"), Qt::LeftButton);
        QCOMPARE(position(), QStringLiteral("2147483648"));
        QCOMPARE(edit("txtNome")->text(), QString());
    }

    void emptyRegisterPathIsRefused()
    {
        // A record cycle given no archive path reports the access error and creates nothing.
        TestSupport::ProgramFolder folder;
        QWidget form;
        auto* pos = new QLabel(&form);
        for (const FieldSpec& f : kSchedaOrarioFields)
            (new QLineEdit(&form))->setObjectName(QStringLiteral("txt") + QString::fromLatin1(f.name));
        RecordCycle::Description d;
        d.schema = &TSchedaOrario;
        d.archivePath = [] { return QString(); };
        RecordCycle cycle(&form, pos, d);
        form.findChild<QLineEdit*>(QStringLiteral("txtNome"))->setText(QStringLiteral("x"));
        cycle.save();
        cycle.first();
        QCOMPARE(Messages::shown().size(), 2);
        QCOMPARE(Messages::shown()[1].kind, Kind::Error);
        QVERIFY(QDir(folder.path()).isEmpty());
    }
};

QTEST_MAIN(TestOrari)
#include "test_orari.moc"
