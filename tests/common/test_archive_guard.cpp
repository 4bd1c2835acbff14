#include "app/windows.h"
#include "base/messages.h"
#include "common/export/export_model.h"
#include "common/export/export_window.h"
#include "common/lists/list_search.h"
#include "common/lists/list_window.h"
#include "common/records/archive_file.h"
#include "daily/exp_turni.h"
#include "daily/trova_turni.h"
#include "daily/turni.h"
#include "daily/turni_record.h"
#include "personnel/da_rinnovare.h"
#include "personnel/exp_istruttori.h"
#include "personnel/istruttori.h"
#include "personnel/istruttori_record.h"
#include "personnel/trova_istruttori.h"
#include "support/faults.h"
#include "support/testsupport.h"
#include "timetables/exp_orari.h"
#include "timetables/orari.h"
#include "timetables/orari_record.h"
#include "timetables/trova_orari.h"
#include "weekly/settimanale.h"
#include "weekly/settimanale_record.h"
#include "weekly/trova_set.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <limits>
#include <malloc.h>
#include <memory>
#include <vector>

// Archives whose records a window could not hold, of each of the four record
// sizes: every finder, list and export refuses them with the access error
// before it reads a byte, instead of filling the memory. And registers that
// cannot be read, which each of them reports with the same error.

namespace {
// A million records (3.8 to 5.8 GB, taking no room) on a machine of 32 MiB:
// far fewer than a list or grid shows, so that only the memory that their
// lines or rows would take refuses them.
constexpr qint64 kRecords = 1000000;
constexpr qint64 kMemory = 32 << 20;

const QString kAccessError = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

// The windows that read one archive.
struct Windows {
    std::vector<std::unique_ptr<QDialog>> dialogs;
    QList<QPair<QDialog*, ListWindow*>> lists;
    QList<ExportWindow*> exports;

    template <class W, class Owner>
    void addList(Owner* owner)
    {
        auto* w = new W(owner);
        dialogs.emplace_back(w);
        lists.append({w, &w->list()});
    }
    template <class W, class Owner>
    void addExport(Owner* owner)
    {
        auto* w = new W(owner);
        dialogs.emplace_back(w);
        exports.append(&w->window());
    }
};

// The rise of the process's resident memory, at its peak, from the moment
// this is made: the system keeps the peak (VmHWM), set back here to the
// present (clear_refs) once the allocator has given back what it kept free.
class MemoryPeak {
public:
    MemoryPeak()
    {
        ::malloc_trim(0);
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        works_ = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
        start_ = kiB("VmRSS");
    }
    bool works() const { return works_ && start_ > 0; }
    // The process's own base included.
    qint64 peak() const { return kiB("VmHWM") << 10; }

private:
    static qint64 kiB(const char* field)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith(field))
                return line.mid(qsizetype(qstrlen(field)) + 1).trimmed().split(' ').first().toLongLong();
        return -1;
    }
    bool works_ = false;
    qint64 start_ = 0;
};

// A record whose every field is full, but for the fields given: what makes a
// window's lines and rows their longest.
QByteArray fullRecord(const RecordSchema& schema, const TestSupport::Fields& given = {})
{
    Record record(schema);
    for (int f = 0; f < schema.count; ++f)
        record.setText(f, QString(schema.fields[f].capacity, QLatin1Char('"')));
    for (const auto& [name, text] : given)
        record.setText(name, text);
    return record.bytes();
}

// A window over an archive: what it does with the whole archive, and how
// many records it then holds.
struct Reader {
    QString file;
    const RecordSchema* schema;
    QByteArray image;  // of every record
    std::function<void()> run;
    std::function<qint64()> held;
    std::function<void()> close = [] {};
    QDialog* form = nullptr;  // on screen before the run, as a user has it
};

template <class W>
Reader finder(const QString& file, const RecordSchema& schema, W& window)
{
    ListWindow& list = window.list();
    return {file,
            &schema,
            fullRecord(schema),
            [&list] { list.btnCercaClick(); },
            [&list] { return qint64(list.lines().size()); },
            [] {},
            &window};
}

template <class W>
Reader exporter(const QString& file, const RecordSchema& schema, W& window)
{
    ExportWindow& exp = window.window();
    const auto run = [&exp] {
        exp.fill();
        Messages::setNextAnswer(true);
        Messages::setNextAnswer(false);
        exp.exportFile();
    };
    return {file, &schema, fullRecord(schema), run, [&exp] { return qint64(exp.model()->rowCount()); }, [] {}, &window};
}

// The windows whose peaks are measured, each over its archive.
struct PeakWindows {
    TfrmTrovaOrari timetables{frmOrari};
    TfrmTrovaIstruttori workers{frmIstruttori};
    TfrmTrovaTurni dailies{frmTurni};
    TfrmTrovaSet weeklies{frmSettimanale};
    TfrmDaRinnovare expiring{frmIstruttori};
    TfrmExpOrari timetableExport{frmOrari};
    TfrmExpIstruttori personnelExport{frmIstruttori};
    TfrmExpTurni dailyExport{frmTurni};

    Reader reader(const QString& window)
    {
        const QString timetableFile = QStringLiteral("Orari.pro"), personnelFile = QStringLiteral("Dipendenti.pro");
        const QString dailyFile = QStringLiteral("2024.ore"), weeklyFile = QStringLiteral("2024.set");
        if (window == QLatin1String("TfrmTrovaOrari"))
            return finder(timetableFile, TSchedaOrario, timetables);
        if (window == QLatin1String("TfrmTrovaIstruttori"))
            return finder(personnelFile, TSchedaLavoratore, workers);
        if (window == QLatin1String("TfrmTrovaTurni"))
            return finder(dailyFile, TSchedaTurni, dailies);
        if (window == QLatin1String("TfrmTrovaSet"))
            return finder(weeklyFile, TSchedaSettimanale, weeklies);
        if (window == QLatin1String("TfrmExpOrari"))
            return exporter(timetableFile, TSchedaOrario, timetableExport);
        if (window == QLatin1String("TfrmExpIstruttori"))
            return exporter(personnelFile, TSchedaLavoratore, personnelExport);
        if (window == QLatin1String("TfrmExpTurni"))
            return exporter(dailyFile, TSchedaTurni, dailyExport);
        // Filled as it shows, with the cards whose contract has expired.
        return {personnelFile,
                &TSchedaLavoratore,
                fullRecord(TSchedaLavoratore, {{"Scadenza", "01/01/2000"}, {"Preavviso", "30"}}),
                [this] { expiring.show(); },
                [this] { return qint64(expiring.list().lines().size()); },
                [this] { expiring.close(); }};
    }
};

// The most records of the reader's archive that its window takes, on the
// machine of the moment: each count is tried with every read refused,
// which a count that the guard lets through meets.
qint64 largestAccepted(const Reader& reader, const QString& folder, qint64 memory)
{
    const QString path = folder + QLatin1Char('/') + reader.file;
    qint64 accepted = 0, refused = memory / 2 + 1;  // a record costs a byte at the least
    while (refused - accepted > 1) {
        const qint64 n = accepted + (refused - accepted) / 2;
        if (!TestSupport::sparseFile(path, n * reader.schema->size()))
            return -1;
        Faults::refuseReadsIn(folder);
        reader.run();
        reader.close();
        QCoreApplication::processEvents();
        (Faults::refusedReads() > 0 ? accepted : refused) = n;
        Faults::refuseReadsIn(QString());
    }
    return TestSupport::sparseFile(path, accepted * reader.schema->size()) ? accepted : -1;
}

Windows windowsReading(const QString& file)
{
    Windows w;
    if (file == QLatin1String("Orari.pro")) {
        w.addList<TfrmTrovaOrari>(frmOrari);
        w.addExport<TfrmExpOrari>(frmOrari);
    } else if (file == QLatin1String("Dipendenti.pro")) {
        w.addList<TfrmTrovaIstruttori>(frmIstruttori);
        w.addList<TfrmDaRinnovare>(frmIstruttori);
        w.addExport<TfrmExpIstruttori>(frmIstruttori);
    } else if (file.endsWith(QLatin1String(".ore"))) {
        w.addList<TfrmTrovaTurni>(frmTurni);
        w.addExport<TfrmExpTurni>(frmTurni);
    } else {
        w.addList<TfrmTrovaSet>(frmSettimanale);
    }
    return w;
}
}

class TestArchiveGuard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Startup::createWindows(); }
    void cleanupTestCase() { Startup::destroyWindows(); }
    void init() { Messages::startRecording(); }
    void cleanup() { TestSupport::resetSeams(); }

    void tooLargeToHold_data()
    {
        // clang-format off
        QTest::addColumn<QString>("file");
        QTest::newRow("timetables, 3757 bytes a record") << "Orari.pro";
        QTest::newRow("personnel, 4043 bytes a record") << "Dipendenti.pro";
        QTest::newRow("daily tables, 5220 bytes a record") << "2024.ore";
        QTest::newRow("weekly tables, 5841 bytes a record") << "2024.set";
        // clang-format on
    }
    void tooLargeToHold()
    {
        QFETCH(QString, file);
        ArchiveFile::setMemoryForTests(kMemory);
        TestSupport::ProgramFolder folder;
        const QString path = folder.path(file);
        frmTurni->lblFile->setText(path);
        frmSettimanale->lblFile->setText(path);
        Windows windows = windowsReading(file);
        const qint64 size = kRecords * windows.lists.first().second->description().schema->size();
        if (!TestSupport::sparseFile(path, size))
            QSKIP("the file system holds no file this large");
        Faults::refuseReadsIn(folder.path());

        for (const auto& [form, list] : windows.lists) {
            Messages::clearShown();
            if (list->lblMemory())  // a finder: the search
                list->btnCercaClick();
            else  // the expiring-contracts list, filled as it shows
                form->show();
            QTRY_COMPARE(Messages::shown().size(), 1);
            QCOMPARE(Messages::shown()[0].kind, Messages::Kind::Plain);
            QCOMPARE(Messages::shown()[0].text, kAccessError);
            QVERIFY(list->lines().isEmpty());
            QVERIFY_THROWS_EXCEPTION(ArchiveError, ListSearch::forEachEqual(list->description(), QString(),
                                                                            [](const Record&, qint64) {}));
        }
        for (ExportWindow* exp : windows.exports) {
            Messages::clearShown();
            exp->fill();
            QCOMPARE(exp->model()->rowCount(), ExportModel::kDesignRows);
            exp->exportFile();
            QCOMPARE(Messages::shown().size(), 1);
            QCOMPARE(Messages::shown()[0].text, kAccessError);
            QVERIFY(!QFile::exists(exp->filePath()));
        }
        QCOMPARE(Faults::refusedReads(), 0);  // nothing read
        QCOMPARE(QFileInfo(path).size(), size);
    }

    // More rows or lines than the export's grid or the finder's list lays
    // out (they place them in ints of pixels: 21 a row, 16 or more a line),
    // on a machine whose memory would take them: refused as well.
    void moreThanTheWindowLaysOut_data()
    {
        // clang-format off
        QTest::addColumn<bool>("grid");
        QTest::addColumn<qint64>("records");
        QTest::newRow("export grid") << true << qint64(std::numeric_limits<int>::max() / 21 + 1);
        QTest::newRow("finder list") << false << qint64(std::numeric_limits<int>::max() / 16 + 1);
        // clang-format on
    }
    void moreThanTheWindowLaysOut()
    {
        QFETCH(bool, grid);
        QFETCH(qint64, records);
        ArchiveFile::setMemoryForTests(qint64(1) << 40);
        TestSupport::ProgramFolder folder;
        if (!TestSupport::sparseFile(folder.path(QStringLiteral("Orari.pro")), records * TSchedaOrario.size()))
            QSKIP("the file system holds no file this large");
        Faults::refuseReadsIn(folder.path());
        if (grid) {
            TfrmExpOrari w(frmOrari);
            w.show();
            QCOMPARE(w.grdRecords->model()->rowCount(), ExportModel::kDesignRows);
        } else {
            TfrmTrovaOrari w(frmOrari);
            w.list().btnCercaClick();
            QCOMPARE(Messages::shown().size(), 1);
            QCOMPARE(Messages::shown()[0].text, kAccessError);
        }
        QCOMPARE(Faults::refusedReads(), 0);
    }

    // The guard keeps half of the machine's memory: the 34.6 GB timetable
    // archive on a machine of 4 GiB, whose lines would take nearly all of
    // it, is refused unread, and so is a small list on a machine whose half
    // the program itself takes; a list of a small part of the machine is not.
    void halfTheMachine_data()
    {
        // clang-format off
        QTest::addColumn<qint64>("memory");
        QTest::addColumn<qint64>("records");
        QTest::addColumn<bool>("refused");
        QTest::newRow("34.6 GB on 4 GiB") << (qint64(4) << 30) << qint64(34600000000) / TSchedaOrario.size() << true;
        QTest::newRow("2,000 schemes on 16 MiB") << qint64(16 << 20) << qint64(2000) << true;
        QTest::newRow("2,000 schemes on 1 GiB") << (qint64(1) << 30) << qint64(2000) << false;
        // clang-format on
    }
    void halfTheMachine()
    {
        QFETCH(qint64, memory);
        QFETCH(qint64, records);
        QFETCH(bool, refused);
        ArchiveFile::setMemoryForTests(memory);
        TestSupport::ProgramFolder folder;
        if (!TestSupport::sparseFile(folder.path(QStringLiteral("Orari.pro")), records * TSchedaOrario.size()))
            QSKIP("the file system holds no file this large");
        if (refused)
            Faults::refuseReadsIn(folder.path());
        TfrmTrovaOrari w(frmOrari);
        w.list().btnCercaClick();
        if (refused) {
            QCOMPARE(Messages::shown().size(), 1);
            QCOMPARE(Messages::shown()[0].text, kAccessError);
            QCOMPARE(Faults::refusedReads(), 0);
        } else {
            QVERIFY(Messages::shown().isEmpty());
            QCOMPARE(w.list().lines().size(), records);
        }
    }

    // At the largest count that the guard takes, records whose every field
    // is full: what the window holds at its peak (the lines and their text,
    // their sorting and merging, the list's items; the export's grid and the
    // blocks of the file in the making), with what the program held before,
    // stays under half the machine, on a small machine and on a larger one.
    void peakUnderHalfTheMachine_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<qint64>("machine");
        const char* const windows[][2] = {
            {"timetable finder", "TfrmTrovaOrari"},    {"worker finder", "TfrmTrovaIstruttori"},
            {"daily table finder", "TfrmTrovaTurni"},  {"weekly table finder", "TfrmTrovaSet"},
            {"expiring contracts", "TfrmDaRinnovare"}, {"timetable export", "TfrmExpOrari"},
            {"personnel export", "TfrmExpIstruttori"}, {"daily table export", "TfrmExpTurni"},
        };
        for (const qint64 mib : {256, 1024})
            for (const auto& [name, window] : windows)
                QTest::addRow("%s, %lld MiB", name, mib) << QString::fromLatin1(window) << (mib << 20);
    }
    void peakUnderHalfTheMachine()
    {
        QFETCH(QString, window);
        QFETCH(qint64, machine);
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer keeps freed memory aside, and its own beside it");
#endif
        ArchiveFile::setMemoryForTests(machine);
        TestSupport::ProgramFolder folder;
        frmTurni->lblFile->setText(folder.path(QStringLiteral("2024.ore")));
        frmSettimanale->lblFile->setText(folder.path(QStringLiteral("2024.set")));
        PeakWindows windows;
        const Reader reader = windows.reader(window);
        if (reader.form) {
            reader.form->show();
            QVERIFY(QTest::qWaitForWindowExposed(reader.form));
        }
        qint64 n = largestAccepted(reader, folder.path(), machine);
        if (n < 0)
            QSKIP("the file system holds no file this large");
        QVERIFY(n > 1000);
        // The program's memory moves by a few pages from one moment to the
        // next, and with it the count that the guard takes.
        n -= n / 100;
        if (!TestSupport::sparseFile(folder.path(reader.file), n * reader.schema->size()))
            QSKIP("the file system holds no file this large");

        Faults::readAs(folder.path(), reader.image);
        Faults::discardWritesIn(folder.path());  // the export's file takes no room
        Messages::clearShown();
        const MemoryPeak peak;
        if (!peak.works())
            QSKIP("the system tells no peak of the process's memory");
        reader.run();
        QCoreApplication::processEvents();
        const qint64 most = peak.peak();
        QCOMPARE(reader.held(), n);
        for (const Messages::Shown& shown : Messages::shown())  // the export's two questions, no failure
            QVERIFY2(shown.kind == Messages::Kind::Question, qPrintable(shown.text));
        const QString figures = QStringLiteral("%1 records: %2 MiB at the peak, %3 times half the machine")
                                    .arg(n)
                                    .arg(double(most) / (1 << 20), 0, 'f', 1)
                                    .arg(2 * double(most) / double(machine), 0, 'f', 2);
        qInfo("%s", qPrintable(figures));
        QVERIFY2(most < machine / 2, qPrintable(figures));
    }

    // A personnel register that cannot be read to its end: the worker
    // finder, the expiring-contracts list and the export each report the
    // access error.
    void unreadableRegister_data()
    {
        // clang-format off
        QTest::addColumn<QString>("kind");
        QTest::newRow("8 TiB") << "huge";
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("no permission to read") << "unreadable";
        QTest::newRow("a read error after 40 MB") << "read error";
        // clang-format on
    }
    void unreadableRegister()
    {
        QFETCH(QString, kind);
        TestSupport::ProgramFolder folder;
        const QString path = folder.path(QStringLiteral("Dipendenti.pro"));
        if (kind == QLatin1String("huge") && !TestSupport::sparseFile(path, qint64(8) << 40))
            QSKIP("the file system holds no file this large");
        QVERIFY(TestSupport::notAFile(path, kind));
        if (kind == QLatin1String("unreadable")) {
            if (!TestSupport::permissionsApply())
                QSKIP("file permissions do not bind this user");
            QVERIFY(TestSupport::sparseFile(path, qint64(1000) * TSchedaLavoratore.size()));
            QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        }
        if (kind == QLatin1String("read error")) {
            QVERIFY(TestSupport::sparseFile(path, qint64(20000) * TSchedaLavoratore.size()));
            Faults::refuseReadsIn(folder.path(), 40000000);
        }

        TfrmTrovaIstruttori finder(frmIstruttori);
        finder.list().btnCercaClick();
        TfrmDaRinnovare expiring(frmIstruttori);
        expiring.show();
        QTRY_COMPARE(Messages::shown().size(), 2);
        TfrmExpIstruttori exp(frmIstruttori);
        exp.show();
        exp.window().exportFile();
        QCOMPARE(Messages::shown().size(), 3);
        for (const Messages::Shown& shown : Messages::shown()) {
            QCOMPARE(shown.kind, Messages::Kind::Plain);
            QCOMPARE(shown.text, kAccessError);
        }
        QVERIFY(!QFile::exists(exp.window().filePath()));
    }
};

QTEST_MAIN(TestArchiveGuard)
#include "test_archive_guard.moc"
