#include "base/messages.h"
#include "common/record_cycle.h"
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
// a new archive; "append", a record after one saved; "rewrite", one saved.
void beforeTheSave(Form& form, const QString& situation)
{
    form.txtNome->setText(QStringLiteral("Rossi"));
    if (situation != QLatin1String("new"))
        form.cycle->save();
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
        beforeTheSave(form, situation);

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

    // A save that the disk may not have kept is a failed save: the access
    // error, the archive as it was (a rewritten record's previous bytes put
    // back), the record number as it was.
    void failedSync_data()
    {
        // clang-format off
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("syncs");
        QTest::newRow("append, the record's sync") << "append" << int(Faults::Syncs::OfFiles);
        QTest::newRow("first record, the folder's sync") << "new" << int(Faults::Syncs::OfTheFolder);
        QTest::newRow("rewrite, the record's sync") << "rewrite" << int(Faults::Syncs::OfFiles);
        // clang-format on
    }
    void failedSync()
    {
        QFETCH(QString, situation);
        QFETCH(int, syncs);
        TestSupport::ProgramFolder folder;
        const QString path = folder.path(QStringLiteral("Schede.pro"));
        Form form(path);
        beforeTheSave(form, situation);
        const QByteArray before = TestSupport::readBytes(path);
        const QString number = form.lblPosizione->text();
        Messages::clearShown();

        Faults::failSyncs(folder.path(), Faults::Syncs(syncs));
        form.txtNome->setText(QStringLiteral("Bianchi"));
        form.cycle->save();
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].kind, Messages::Kind::Error);
        QCOMPARE(Messages::shown()[0].text, kAccessError);
        QCOMPARE(TestSupport::readBytes(path), before);
        QCOMPARE(form.lblPosizione->text(), number);
    }
};

QTEST_MAIN(TestRecordCycle)
#include "test_record_cycle.moc"
