#include "base/messages.h"
#include "common/record_cycle.h"
#include "support/testsupport.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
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
        QTest::newRow("append") << "append" << int(Messages::Kind::Notice)
                                << QStringLiteral("La scheda corrente è stata inserita in archivio.");
        QTest::newRow("rewrite") << "rewrite" << int(Messages::Kind::Notice)
                                 << QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate "
                                                   "in archivio.");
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
};

QTEST_MAIN(TestRecordCycle)
#include "test_record_cycle.moc"
