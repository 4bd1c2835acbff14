#include "common/records/archive_scan.h"
#include "common/records/ordered_work.h"
#include "support/faults.h"
#include "support/memory_faults.h"
#include "support/testsupport.h"

#include <QtTest>

#include <mutex>
#include <thread>

// Where the system gives fewer threads than asked (a process limit, or no
// memory for one more), the work still ends whole, on the threads that did
// start.
class TestRefusedThreads : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { TestSupport::resetSeams(); }

    void started_data()
    {
        QTest::addColumn<bool>("noMemory");
        QTest::addColumn<int>("started");
        QTest::newRow("none") << false << 0;
        QTest::newRow("one") << false << 1;
        QTest::newRow("three") << false << 3;
        QTest::newRow("no memory after one") << true << 1;
        QTest::newRow("no memory after three") << true << 3;
    }

    void started()
    {
        QFETCH(bool, noMemory);
        QFETCH(int, started);
        // The work must want more threads than start: the calling thread and one more.
        if (int(std::thread::hardware_concurrency()) < (noMemory ? started + 2 : 2))
            QSKIP("Too few cores: the work would start no thread beyond those allowed.");
        const auto refuse = [noMemory, started] {
            if (noMemory)
                Faults::refuseMemoryAfterThreads(started);
            else
                Faults::refuseThreadsAfter(started);
        };

        refuse();
        // Every part of a split archive scan, once.
        QList<int> visits(64, 0);
        std::mutex mutex;
        ArchiveScan::split(6400, 64, [&](int part, qint64 begin, qint64 end) {
            const std::lock_guard<std::mutex> lock(mutex);
            QCOMPARE(end - begin, qint64(100));
            ++visits[part];
        });
        QCOMPARE(visits, QList<int>(64, 1));
        if (noMemory)
            QCOMPARE(Faults::refusedAllocations(), 1);

        // Every block of an ordered work, in its order.
        refuse();
        QList<int> taken;
        const bool whole = OrderedWork::run(
            40, [](int block) { return QByteArray::number(block * 7); },
            [&taken](int block, QByteArray& bytes) {
                if (bytes != QByteArray::number(block * 7))
                    return false;
                taken << block;
                return true;
            });
        QVERIFY(whole);
        QCOMPARE(taken.size(), 40);
        for (int block = 0; block < 40; ++block)
            QCOMPARE(taken.at(block), block);
        if (noMemory)
            QCOMPARE(Faults::refusedAllocations(), 1);
    }
};

QTEST_GUILESS_MAIN(TestRefusedThreads)
#include "test_refused_threads.moc"
