#include "base/messages.h"
#include "base/program.h"
#include "common/records/archive_file.h"
#include "common/records/archive_scan.h"
#include "reports/record_print.h"
#include "support/faults.h"
#include "support/testsupport.h"

#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <functional>

// One call of resetSeams() puts back every seam that a test sets, each
// registered where it is defined, in each layer's static library: a seam
// whose registration the linker dropped would stay set for the next test.

namespace {
struct Seam {
    const char* name;
    std::function<void()> set;
    std::function<bool()> asInANormalRun;
};

// A message shown while nothing records it: a real box, closed at once.
bool messageShown()
{
    bool shown = false;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shown = true;
            box->close();
        }
    });
    closer.start();
    Messages::plain(nullptr, QStringLiteral("Prova"));
    return shown && Messages::shown().isEmpty();
}

// One record of 4 bytes appended to a fresh archive, then counted for a
// window that takes 1,000 bytes a record.
bool appendWorks()
{
    TestSupport::ProgramFolder folder;
    try {
        ArchiveFile file(folder.path("Prova.pro"), 4);
        file.append("abcd");
        return file.count() == 1;
    } catch (const ArchiveError&) {
        return false;
    }
}

bool holdsOneRecord()
{
    TestSupport::ProgramFolder folder;
    ArchiveFile file(folder.path("Prova.pro"), 4);
    file.append("abcd");
    try {
        return file.countToHold(1000) == 1;
    } catch (const ArchiveError&) {
        return false;
    }
}
}

class TestSeams : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { TestSupport::resetSeams(); }

    void everySeamBackAtOnce()
    {
        const Seam seams[] = {
            {"program folder", [] { Program::setFolderForTests(QStringLiteral("/altrove")); },
             [] { return Program::folder() == QCoreApplication::applicationDirPath() + QLatin1Char('/'); }},
            {"today's date", [] { Program::setTodayForTests(QDate(2001, 2, 3)); },
             [] { return Program::today() == QDate::currentDate(); }},
            {"message recorder",
             [] {
                 Messages::startRecording();
                 Messages::notice(nullptr, QStringLiteral("Registrato"));
             },
             messageShown},
            {"print time", [] { RecordPrint::setTimeForTests(QTime(1, 2, 3)); },
             [] { return !RecordPrint::footerText().endsWith(QStringLiteral("01:02:03")); }},
            {"search parts", [] { ArchiveScan::setPartsForTests(5); },
             [] { return ArchiveScan::parts(10, 4) == 1 && ArchiveScan::shares(10, 4) <= 2; }},
            {"windows' memory", [] { ArchiveFile::setMemoryForTests(1); }, holdsOneRecord},
            {"file-system faults", [] { Faults::refuseLocks(ENOLCK); }, appendWorks},
        };
        for (const Seam& seam : seams) {
            QVERIFY2(seam.asInANormalRun(), seam.name);
            seam.set();
            QVERIFY2(!seam.asInANormalRun(), seam.name);
            TestSupport::resetSeams();
            QVERIFY2(seam.asInANormalRun(), seam.name);
        }
    }

    void aWaitForADialogEndsWithItsTest()
    {
        // A test that failed before its dialog came: the next dialog is not
        // taken by that test's wait.
        bool taken = false;
        TestSupport::onNextModal([&taken](QWidget* dialog) {
            taken = true;
            dialog->close();
        });
        TestSupport::resetSeams();
        QTimer::singleShot(200, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        Messages::plain(nullptr, QStringLiteral("Prova"));
        QVERIFY(!taken);
    }
};

QTEST_MAIN(TestSeams)
#include "test_seams.moc"
