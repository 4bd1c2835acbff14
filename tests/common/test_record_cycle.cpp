#include "base/messages.h"
#include "common/editor/record_cycle.h"
#include "support/faults.h"
#include "support/testsupport.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

// Every text that the record cycle shows, with its dialog kind, pinned word
// for word: a typo in the message table fails here.

namespace {
constexpr FieldSpec kCardFields[] = {{"Nome", 20}, {"File01", 20}};
constexpr RecordSchema kCard = makeSchema(kCardFields);

// The least window that a cycle can drive: an edit, the attachment label and
// the record number.
struct Form {
    QWidget window;
    QLineEdit* txtNome = new QLineEdit(&window);
    QLabel* lblFile01 = new QLabel(&window);
    QLabel* lblPosizione = new QLabel(&window);
    RecordCycle* cycle;

    explicit Form(const QString& path)
    {
        txtNome->setObjectName(QStringLiteral("txtNome"));
        lblFile01->setObjectName(QStringLiteral("lblFile01"));
        RecordCycle::Description d;
        d.schema = &kCard;
        d.archivePath = [path] { return path; };
        d.firstField = txtNome;
        cycle = new RecordCycle(&window, lblPosizione, d);
    }
};

const QString kInserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kSaved = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

// Brings the form to the save of the situation: "new", the first record of
// a new archive; "empty", the first record of an archive that another
// opening left empty; "append", a record after one saved; "rewrite", one saved.
void beforeTheSave(Form& form, const QString& path, const QString& situation)
{
    form.txtNome->setText(QStringLiteral("Rossi"));
    if (situation == QLatin1String("empty")) {
        QFile made(path);
        QVERIFY(made.open(QIODevice::WriteOnly));
    } else if (situation != QLatin1String("new")) {
        form.cycle->save();
    }
    if (situation == QLatin1String("append"))
        form.cycle->newRecord();
}

const QString kAccessError = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di "
    "installazione del programma.");
}

class TestRecordCycle : public QObject {
    Q_OBJECT
private slots:
    void init() { Messages::startRecording(); }
    void cleanup() { TestSupport::resetSeams(); }

    void messages_data()
    {
        // clang-format off
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("append") << "append" << int(Messages::Kind::Notice) << kInserted;
        QTest::newRow("rewrite") << "rewrite" << int(Messages::Kind::Notice) << kSaved;
        QTest::newRow("arrow on an empty archive") << "empty" << int(Messages::Kind::Notice)
                                                   << QStringLiteral("L'archivio non contiene nessuna scheda.");
        QTest::newRow("duplicate before the save")
            << "duplicate new" << int(Messages::Kind::Warning)
            << QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è "
                              "stata inserita in archivio.");
        QTest::newRow("duplicate") << "duplicate" << int(Messages::Kind::Notice)
                                   << QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                                                     "corrente.\n\r\n\rAl termine premere Salva per inserire la "
                                                     "scheda in archivio.");
        QTest::newRow("save refused") << "save refused" << int(Messages::Kind::Error) << kAccessError;
        QTest::newRow("browse refused") << "browse refused" << int(Messages::Kind::Error) << kAccessError;
        // clang-format on
    }

    void messages()
    {
        QFETCH(QString, situation);
        QFETCH(int, kind);
        QFETCH(QString, text);
        TestSupport::ProgramFolder folder;
        const bool refused = situation.endsWith(QLatin1String("refused"));
        const QString path = folder.path(QStringLiteral("Schede.pro"));
        if (refused)
            QVERIFY(QDir().mkdir(path));  // a folder where the archive should be
        Form form(path);
        form.txtNome->setText(QStringLiteral("Rossi"));
        if (situation == QLatin1String("rewrite") || situation == QLatin1String("duplicate")) {
            form.cycle->save();
            Messages::clearShown();
        }

        if (situation == QLatin1String("empty") || situation == QLatin1String("browse refused"))
            form.cycle->first();
        else if (situation.startsWith(QLatin1String("duplicate")))
            form.cycle->duplicate();
        else
            form.cycle->save();

        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(int(Messages::shown()[0].kind), kind);
        QCOMPARE(Messages::shown()[0].text, text);
    }

    // What the disk has been asked to keep by the time the message is on
    // screen: the record, and a new archive's name in its folder. A power
    // cut while the message shows keeps the save.
    void savedOnTheDiskBeforeTheMessage_data()
    {
        // clang-format off
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("synced");
        QTest::newRow("first record, new archive") << "new" << kInserted
                                                   << QStringList{"sync Schede.pro", "sync ."};
        QTest::newRow("append") << "append" << kInserted << QStringList{"sync Schede.pro"};
        QTest::newRow("rewrite") << "rewrite" << kSaved << QStringList{"sync Schede.pro"};
        // clang-format on
    }
    void savedOnTheDiskBeforeTheMessage()
    {
        QFETCH(QString, situation);
        QFETCH(QString, text);
        QFETCH(QStringList, synced);
        TestSupport::ProgramFolder folder;
        const QString path = folder.path(QStringLiteral("Schede.pro"));
        Form form(path);
        beforeTheSave(form, path, situation);

        Messages::stopRecording();
        QString shown;
        QStringList atTheMessage;
        TestSupport::onNextModal([&](QWidget* box) {
            atTheMessage = Faults::recorded();
            shown = static_cast<QMessageBox*>(box)->text();
            box->close();
        });
        Faults::recordIn(folder.path());
        form.txtNome->setText(QStringLiteral("Bianchi"));
        form.cycle->save();
        QCOMPARE(shown, text);
        QCOMPARE(atTheMessage, synced);
    }

    // A save that the disk refuses or may not have kept is a failed save:
    // the access error, the archive as it was (a rewritten record's previous
    // bytes put back; no file where the save created it), the record number
    // as it was.
    void failedSave_data()
    {
        // clang-format off
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("fault");
        QTest::newRow("append, the record's sync") << "append" << "record's sync";
        QTest::newRow("first record, the record's sync") << "new" << "record's sync";
        QTest::newRow("first record, the folder's sync") << "new" << "folder's sync";
        QTest::newRow("first record, a full disk") << "new" << "full disk";
        QTest::newRow("first record of an empty archive") << "empty" << "record's sync";
        QTest::newRow("rewrite, the record's sync") << "rewrite" << "record's sync";
        // clang-format on
    }
    void failedSave()
    {
        QFETCH(QString, situation);
        QFETCH(QString, fault);
        TestSupport::ProgramFolder folder;
        const QString path = folder.path(QStringLiteral("Schede.pro"));
        Form form(path);
        beforeTheSave(form, path, situation);
        const QByteArray before = TestSupport::readBytes(path);
        const QString number = form.lblPosizione->text();
        Messages::clearShown();

        if (fault == QLatin1String("full disk"))
            Faults::fullFolder(folder.path());
        else
            Faults::failSyncs(folder.path(), fault == QLatin1String("folder's sync") ? Faults::Syncs::OfTheFolder
                                                                                     : Faults::Syncs::OfFiles);
        form.txtNome->setText(QStringLiteral("Bianchi"));
        form.cycle->save();
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].kind, Messages::Kind::Error);
        QCOMPARE(Messages::shown()[0].text, kAccessError);
        QCOMPARE(TestSupport::readBytes(path), before);
        QCOMPARE(QFileInfo::exists(path), situation != QLatin1String("new"));
        QCOMPARE(form.lblPosizione->text(), number);
    }

    // A close that fails once the record is on the disk: the save stands,
    // and the next save rewrites the record instead of adding it again.
    void failedCloseAfterTheSync_data()
    {
        // clang-format off
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("records");
        QTest::newRow("first record") << "new" << kInserted << 1;
        QTest::newRow("append") << "append" << kInserted << 2;
        QTest::newRow("rewrite") << "rewrite" << kSaved << 1;
        // clang-format on
    }
    void failedCloseAfterTheSync()
    {
        QFETCH(QString, situation);
        QFETCH(QString, text);
        QFETCH(int, records);
        TestSupport::ProgramFolder folder;
        const QString path = folder.path(QStringLiteral("Schede.pro"));
        Form form(path);
        beforeTheSave(form, path, situation);
        Messages::clearShown();

        Faults::failClosesIn(folder.path());
        form.txtNome->setText(QStringLiteral("Bianchi"));
        form.cycle->save();
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].kind, Messages::Kind::Notice);
        QCOMPARE(Messages::shown()[0].text, text);
        QCOMPARE(form.lblPosizione->text(), QString::number(records));

        form.txtNome->setText(QStringLiteral("Verdi"));
        form.cycle->save();
        QCOMPARE(Messages::shown().size(), 2);
        QCOMPARE(Messages::shown()[1].text, kSaved);
        Faults::reset();
        QCOMPARE(TestSupport::recordCount(path, kCard), records);
        QCOMPARE(TestSupport::readRecord(path, kCard, records).text("Nome"), QStringLiteral("Verdi"));
    }

    // A folder that takes new files but cannot be listed (a shared drop
    // folder, mode 0733) cannot be opened for its sync, which the system
    // then cannot ask for: the first record of a new archive is saved.
    void firstSaveInAFolderThatCannotBeListed()
    {
        if (!TestSupport::permissionsApply())
            QSKIP("file permissions do not bind this user");
        TestSupport::ProgramFolder folder;
        const QString path = folder.path(QStringLiteral("Schede.pro"));
        QVERIFY(QFile::setPermissions(folder.path(), QFile::WriteOwner | QFile::ExeOwner));
        Form form(path);
        form.txtNome->setText(QStringLiteral("Rossi"));
        form.cycle->save();
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].text, kInserted);
        QCOMPARE(form.lblPosizione->text(), QStringLiteral("1"));
        QCOMPARE(TestSupport::recordCount(path, kCard), 1);
        QCOMPARE(TestSupport::readRecord(path, kCard, 1).text("Nome"), QStringLiteral("Rossi"));
    }
};

QTEST_MAIN(TestRecordCycle)
#include "test_record_cycle.moc"
