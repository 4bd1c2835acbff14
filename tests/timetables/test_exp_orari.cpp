#include "base/desktop.h"
#include "base/messages.h"
#include "base/misc.h"
#include "base/textrules.h"
#include "common/export/export_file.h"
#include "common/export/export_model.h"
#include "common/export/export_progress.h"
#include "common/export/export_window.h"
#include "common/records/record.h"
#include "support/faults.h"
#include "support/testsupport.h"
#include "timetables/exp_orari.h"
#include "timetables/orari.h"
#include "timetables/orari_record.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using TestSupport::Fields;

namespace {
const QString kExportName = QStringLiteral("Orari_Lavoro.xls");

void appendSchemes(const QString& path, const QList<Fields>& schemes)
{
    TestSupport::appendRecords(path, TSchedaOrario, schemes);
}

// The three schemes of the golden file.
QList<Fields> smallArchive()
{
    return {
        {{"Nome", "Turno mattina & sera"},
         {"Periodo", "01/01/2026 - 31/12/2026"},
         {"Sede", "Sede <b>centrale</b>"},
         {"Disposizioni", "Presentarsi 10 minuti prima"},
         {"Annotazioni", QStringLiteral("Caffè offerto: 2 €")},
         {"Inizio01", "08:00"},
         {"Fine01", "14:00"},
         {"Attivita01", "Apertura uffici"},
         {"Attivita02", QStringLiteral("Reperibilità")},
         {"Inizio03", "14:00"},
         {"Fine03", "20:00"},
         {"Attivita03", "Chiusura"},
         {"Inizio11", "20:00"},
         {"Fine11", "22:00"},
         {"Attivita11", "NON ESPORTARE"},
         {"File01", "/tmp/allegato.pdf"},
         {"Desc01", "allegato nascosto"}},
        {{"Nome", "a<b"},
         {"Periodo", "Estate"},
         {"Sede", "00184"},
         {"Annotazioni", "Detto \"fatto\""},
         {"Inizio10", "06:00"},
         {"Fine10", "07:00"},
         {"Attivita10", "Ultima fascia"},
         {"Inizio12", "23:00"},
         {"Fine12", "24:00"},
         {"Attivita12", "MAI"}},
        {{"Nome", "Vuoto"}},
    };
}

QToolButton* button(QWidget* w, const char* name) { return w->findChild<QToolButton*>(QString::fromLatin1(name)); }

// Key presses that carry any character, not only ASCII.
void keyText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        const Qt::Key key = c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, w, key, QString(c), Qt::NoModifier);
    }
}

// A cell's text as the grid shows it.
QString cellText(QTableView* grid, int row, int column) { return grid->model()->index(row, column).data().toString(); }

QLineEdit* openEditor(QTableView* grid)
{
    for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            return e;
    return nullptr;
}

// Types into a cell as a user does: the first key opens the editor.
void typeInto(QTableView* grid, int row, int column, const QString& text, bool pressReturn)
{
    grid->setCurrentIndex(grid->model()->index(row, column));
    keyText(grid, text.left(1));
    QLineEdit* editor = openEditor(grid);
    if (!editor)
        return;
    keyText(editor, text.mid(1));
    if (pressReturn)
        QTest::keyClick(editor, Qt::Key_Return);
}

// The file that one export of the grid as it stands writes.
QByteArray fileOfTheGrid(TfrmExpOrari& w)
{
    QAbstractItemModel* model = w.grdRecords->model();
    QList<ExportFile::Column> columns;
    for (const ExportDescription::Column& c : w.window().description().columns)
        columns.append({c.header, c.fileWidth});
    QList<QStringList> rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (int c = 1; c < model->columnCount(); ++c)
            row << cellText(w.grdRecords, r, c);
        rows << row;
    }
    return ExportFile::build(QStringLiteral("Orari Lavoro"), columns, rows);
}

// Another program that holds a file locked, as a spreadsheet may hold an
// export that it has open, till it ends.
class LockingProgram {
public:
    explicit LockingProgram(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only calls that are safe in the child of a process with threads.
            const int fd = ::open(name.constData(), O_RDWR);
            struct flock lock = {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            const char held = fd >= 0 && ::syscall(SYS_fcntl, fd, F_SETLK, &lock) == 0 ? 1 : 0;
            if (::write(ready[1], &held, 1) == 1)
                for (;;)
                    ::pause();
            ::_exit(1);
        }
        ::close(ready[1]);
        char held = 0;
        held_ = pid_ > 0 && ::read(ready[0], &held, 1) == 1 && held;
        ::close(ready[0]);
    }
    ~LockingProgram() { end(); }
    LockingProgram(const LockingProgram&) = delete;
    LockingProgram& operator=(const LockingProgram&) = delete;

    bool holds() const { return held_; }
    void end()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

// A data cell of the file: one that holds text is marked as text.
QString cell(const QString& text)
{
    return QStringLiteral("<td style=\"text-align: left;\"")
           + (text.isEmpty() ? QString() : QStringLiteral(" sdnum=\"1040;0;@\"")) + QLatin1Char('>') + text
           + QStringLiteral("</td>");
}
}

class TestExpOrari : public QObject {
    Q_OBJECT
    QStringList opened_;

private slots:
    void initTestCase() { Desktop::setUp(); }  // as the program runs: past a file-size limit a write fails
    void init()
    {
        Messages::startRecording();
        opened_.clear();
        TMisc::setOpenerForTests([this](const QString& target) { opened_.append(target); });
    }
    void cleanup() { TestSupport::resetSeams(); }

    // Three schemes on screen and in the file, byte for byte; the file opens.
    void goldenFile()
    {
        TestSupport::ProgramFolder folder;
        appendSchemes(folder.path(Orari::fileName()), smallArchive());

        TfrmExpOrari w(nullptr);
        w.show();
        QCOMPARE(w.grdRecords->model()->rowCount(), 3);
        QCOMPARE(w.grdRecords->model()->columnCount(), 26);
        for (int r = 0; r < 3; ++r)
            QCOMPARE(cellText(w.grdRecords, r, 0), QString::number(r + 1));
        QCOMPARE(cellText(w.grdRecords, 0, 5), QStringLiteral("Dalle 08:00 alle 14:00"));
        QCOMPARE(cellText(w.grdRecords, 0, 7), QStringLiteral("Dalle  alle "));
        QCOMPARE(cellText(w.grdRecords, 0, 1), QStringLiteral("Turno mattina & sera"));

        QTest::mouseClick(button(&w, "cmdEsporta"), Qt::LeftButton);
        const QByteArray expected =
            TestSupport::readBytes(QStringLiteral(KALVENOR_TEST_DATA "/export_orari_lavoro.xls"));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(TestSupport::readBytes(folder.path(kExportName)), expected);

        const QList<Messages::Shown> shown = Messages::shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).kind, Messages::Kind::Question);
        QCOMPARE(shown.at(0).text, QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a "
                                                  "seconda del numero di schede presenti in archivio.\r\n\r\n"
                                                  "Si vuole esportare i dati adesso?"));
        QCOMPARE(shown.at(1).kind, Messages::Kind::Question);
        QCOMPARE(shown.at(1).text, QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                                                  "Si vuole aprire il file di Excel?"));
        QCOMPARE(opened_, QStringList{QLatin1Char('"') + folder.path(kExportName) + QLatin1Char('"')});
    }

    // With no record to show: ten empty rows, exported as ten rows of empty cells.
    void noRecords_data()
    {
        // clang-format off
        QTest::addColumn<QString>("archive");
        QTest::newRow("missing, created empty") << "missing";
        QTest::newRow("empty") << "empty";
        // clang-format on
    }
    void noRecords()
    {
        QFETCH(QString, archive);
        TestSupport::ProgramFolder folder;
        const QString path = folder.path(Orari::fileName());
        if (archive == QLatin1String("empty"))
            appendSchemes(path, {});

        TfrmExpOrari w(nullptr);
        w.show();
        QCOMPARE(w.objectName(), QStringLiteral("frmExpOrari"));
        QCOMPARE(w.windowTitle(), QStringLiteral(" Esporta archivio orari di lavoro in Microsoft Excel"));
        QCOMPARE(w.size(), QSize(862, 560));
        QCOMPARE(w.grdRecords->model()->rowCount(), 10);
        QCOMPARE(cellText(w.grdRecords, 0, 0), QString());
        QVERIFY(Messages::shown().isEmpty());
        QCOMPARE(QFileInfo(path).size(), 0);  // and it exists

        QTest::mouseClick(button(&w, "cmdEsporta"), Qt::LeftButton);
        const QString file = QString::fromLatin1(TestSupport::readBytes(folder.path(kExportName)));
        QString emptyRow = QStringLiteral("<tr>");
        for (int c = 0; c < 25; ++c)
            emptyRow += cell(QString());
        emptyRow += QStringLiteral("</tr>");
        QVERIFY(file.startsWith(QStringLiteral("<html ")));
        QVERIFY(file.contains(QStringLiteral("width=350>Annotazioni</td></tr>") + emptyRow.repeated(10)
                              + QStringLiteral("</table></body></html>")));
        QCOMPARE(file.count(QStringLiteral("<tr>")), 11);
    }

    // An archive that could not be read shows ten empty rows without a word,
    // but an export of them would replace a good file: it is refused.
    void unreadableArchive_data()
    {
        // clang-format off
        QTest::addColumn<QString>("archive");
        QTest::newRow("cannot be opened") << "folder";
        QTest::newRow("more records than a grid holds") << "huge";
        // clang-format on
    }
    void unreadableArchive()
    {
        QFETCH(QString, archive);
        TestSupport::ProgramFolder folder;
        const QString path = folder.path(Orari::fileName());
        if (archive == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        else if (!TestSupport::sparseFile(path, TestSupport::kHugeCount * TSchedaOrario.size()))
            QSKIP("the file system holds no file this large");
        const QByteArray earlier("earlier export\r\n");
        QFile old(folder.path(kExportName));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write(earlier) == earlier.size());
        old.close();

        TfrmExpOrari w(nullptr);
        w.show();
        QCOMPARE(w.grdRecords->model()->rowCount(), 10);
        QCOMPARE(cellText(w.grdRecords, 0, 0), QString());
        QVERIFY(Messages::shown().isEmpty());
        QTest::mouseClick(button(&w, "cmdEsporta"), Qt::LeftButton);
        const QList<Messages::Shown> shown = Messages::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).kind, Messages::Kind::Plain);
        QCOMPARE(shown.at(0).text,
                 QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                "installazione del programma."));
        QCOMPARE(TestSupport::readBytes(folder.path(kExportName)), earlier);
        QVERIFY(opened_.isEmpty());
        QVERIFY(w.isVisible());
    }

    // A typed cell reaches the file, not the archive; read-only cells take no typing.
    void typing()
    {
        TestSupport::ProgramFolder folder;
        const QString archive = folder.path(Orari::fileName());
        appendSchemes(archive, smallArchive());
        const QByteArray before = TestSupport::readBytes(archive);

        TfrmExpOrari w(nullptr);
        w.show();
        QTableView* grid = w.grdRecords;
        const int orario1 = w.window().column(QStringLiteral("colOrario01"));
        const int annotazioni = w.window().column(QStringLiteral("colAnnotazioni"));
        typeInto(grid, 0, orario1, QStringLiteral("Dalle 09:00 alle 12:00"), true);
        // Left in its editor when the export starts: it counts all the same.
        typeInto(grid, 1, annotazioni, QStringLiteral("Ω <i>"), false);
        QTest::mouseClick(button(&w, "cmdEsporta"), Qt::LeftButton);

        QCOMPARE(cellText(grid, 0, orario1), QStringLiteral("Dalle 09:00 alle 12:00"));
        const QByteArray file = TestSupport::readBytes(folder.path(kExportName));
        QVERIFY(file.contains(cell(QStringLiteral("Dalle 09:00 alle 12:00")).toLatin1()));
        QVERIFY(!file.contains("Dalle 08:00 alle 14:00"));
        QVERIFY(file.contains(cell(QStringLiteral("&#937; &lt;i&gt;")).toLatin1()));
        QCOMPARE(TestSupport::readBytes(archive), before);

        // Read-only: "N.", "Nome tabella turni", "Orario 4", "Attività da svolgere 7".
        for (const char* name : {"colNum", "colNome", "colOrario04", "colAttivita07"}) {
            const int c = w.window().column(QString::fromLatin1(name));
            QVERIFY2(c >= 0, name);
            const QString old = cellText(grid, 2, c);
            typeInto(grid, 2, c, QStringLiteral("Zorro"), true);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                               grid->visualRect(grid->model()->index(2, c)).center());
            QVERIFY2(!openEditor(grid), name);
            QCOMPARE(cellText(grid, 2, c), old);
        }
    }

    // Tab and Shift+Tab, with or without Ctrl, leave the grid for the
    // buttons after and before it, also from a cell being typed into, which
    // keeps its text; the arrows move between the cells.
    void tabLeavesTheGrid_data()
    {
        // clang-format off
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("typing");
        QTest::addColumn<QString>("reached");
        const int tab = Qt::Key_Tab, backtab = Qt::Key_Backtab;
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
        QTest::newRow("Tab") << tab << none << false << "cmdEsporta";
        QTest::newRow("Shift+Tab") << backtab << shift << false << "cmdEsci";
        QTest::newRow("Ctrl+Tab") << tab << ctrl << false << "cmdEsporta";
        QTest::newRow("Ctrl+Shift+Tab") << backtab << (ctrl | shift) << false << "cmdEsci";
        QTest::newRow("Tab from a cell typed into") << tab << none << true << "cmdEsporta";
        QTest::newRow("Shift+Tab from a cell typed into") << backtab << shift << true << "cmdEsci";
        // clang-format on
    }
    void tabLeavesTheGrid()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, typing);
        QFETCH(QString, reached);
        TestSupport::ProgramFolder folder;
        appendSchemes(folder.path(Orari::fileName()), smallArchive());
        TfrmExpOrari w(nullptr);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTableView* grid = w.grdRecords;
        const auto focusName = [] { return QApplication::focusWidget()->objectName(); };

        button(&w, "cmdEsci")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("grdRecords"));
        const int orario1 = w.window().column(QStringLiteral("colOrario01"));
        QTest::keyClick(grid, Qt::Key_Down);
        for (int c = 0; c < orario1; ++c)
            QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(grid->currentIndex(), grid->model()->index(1, orario1));
        if (typing) {
            keyText(grid, QStringLiteral("D"));
            QVERIFY(openEditor(grid));
            keyText(QApplication::focusWidget(), QStringLiteral("alle 9"));
        }

        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(focusName(), reached);
        QVERIFY(!openEditor(grid));
        if (typing)
            QCOMPARE(cellText(grid, 1, orario1), QStringLiteral("Dalle 9"));
    }

    // An edit kept by the grid's model reaches the file, trimmed, in its cell
    // and nowhere else; a read-only cell takes none.
    void editThroughTheModel()
    {
        TestSupport::ProgramFolder folder;
        appendSchemes(folder.path(Orari::fileName()), smallArchive());
        TfrmExpOrari w(nullptr);
        w.show();
        QAbstractItemModel* model = w.grdRecords->model();
        const int attivita8 = w.window().column(QStringLiteral("colAttivita08"));
        QVERIFY(model->setData(model->index(2, attivita8), QStringLiteral("  Cambio turno  ")));
        QVERIFY(
            !model->setData(model->index(2, w.window().column(QStringLiteral("colNome"))), QStringLiteral("Zorro")));
        QCOMPARE(cellText(w.grdRecords, 2, attivita8), QStringLiteral("  Cambio turno  "));
        QCOMPARE(cellText(w.grdRecords, 0, 1), QStringLiteral("Turno mattina & sera"));

        QTest::mouseClick(button(&w, "cmdEsporta"), Qt::LeftButton);
        // The golden file with the third row's "Attività da svolgere 8" filled.
        QByteArray expected = TestSupport::readBytes(QStringLiteral(KALVENOR_TEST_DATA "/export_orari_lavoro.xls"));
        const qsizetype row3 = expected.lastIndexOf("<tr>");
        qsizetype at = row3;
        for (int c = 0; c < attivita8; ++c)
            at = expected.indexOf("<td style=", at) + 1;
        const QByteArray empty = cell(QString()).toLatin1();
        QCOMPARE(expected.mid(at - 1, empty.size()), empty);
        expected.replace(at - 1, empty.size(), cell(QStringLiteral("Cambio turno")).toLatin1());
        QCOMPARE(TestSupport::readBytes(folder.path(kExportName)), expected);
    }

    // A length byte beyond its field's capacity (a file written elsewhere)
    // reads as the capacity, on screen and in the file: nothing of the next
    // field joins it.
    void overlongLengthByte()
    {
        TestSupport::ProgramFolder folder;
        QByteArray image(TSchedaOrario.size(), '\0');
        TestSupport::putField(image, TSchedaOrario.offsetOf("Nome"), QByteArray(50, 'N'), 255);
        TestSupport::putField(image, TSchedaOrario.offsetOf("Periodo"), "Estate");
        // The last field too, which ends the record: nothing read beyond it.
        TestSupport::putField(image, TSchedaOrario.offsetOf("Desc03"), "ultimo", 255);
        QFile archive(folder.path(Orari::fileName()));
        QVERIFY(archive.open(QIODevice::WriteOnly));
        QCOMPARE(archive.write(image), qint64(image.size()));
        archive.close();

        TfrmExpOrari w(nullptr);
        w.show();
        QCOMPARE(cellText(w.grdRecords, 0, 1), QString(50, QLatin1Char('N')));
        QCOMPARE(cellText(w.grdRecords, 0, 2), QStringLiteral("Estate"));
        QTest::mouseClick(button(&w, "cmdEsporta"), Qt::LeftButton);
        QVERIFY(
            TestSupport::readBytes(folder.path(kExportName))
                .contains(cell(QString(50, QLatin1Char('N'))).toLatin1() + cell(QStringLiteral("Estate")).toLatin1()));
    }

    // An export of many rows is made in blocks on several threads: the file
    // is the one the grid makes row after row, every row in its place, a
    // typed cell in a later block included.
    void manyRowsInOrder()
    {
        TestSupport::ProgramFolder folder;
        QList<Fields> schemes;
        for (int n = 1; n <= 1000; ++n)
            schemes.append({{"Nome", QStringLiteral("Scheda %1").arg(n)},
                            {"Annotazioni", n % 7 ? QStringLiteral("nota") : QStringLiteral("nota & altro")},
                            {"Inizio02", QStringLiteral("%1:00").arg(n % 24)}});
        appendSchemes(folder.path(Orari::fileName()), schemes);
        TfrmExpOrari w(nullptr);
        w.show();
        QAbstractItemModel* model = w.grdRecords->model();
        QCOMPARE(model->rowCount(), 1000);
        const int annotazioni = w.window().column(QStringLiteral("colAnnotazioni"));
        QVERIFY(model->setData(model->index(900, annotazioni), QStringLiteral("scritta a mano")));

        QCOMPARE(cellText(w.grdRecords, 999, 1), QStringLiteral("Scheda 1000"));
        QCOMPARE(cellText(w.grdRecords, 900, annotazioni), QStringLiteral("scritta a mano"));
        const QByteArray expected = fileOfTheGrid(w);

        QTest::mouseClick(button(&w, "cmdEsporta"), Qt::LeftButton);
        QCOMPARE(TestSupport::readBytes(folder.path(kExportName)), expected);
    }

    // The blocks of an export are sized from the rows that the archive holds:
    // never more than a block's bytes, even of rows whose every field is
    // full of the character that the file spells longest, and not many
    // times fewer rows than fit, which would cut the work in needless pieces.
    void blocksSizedFromTheRowsHeld_data()
    {
        // clang-format off
        QTest::addColumn<QString>("kind");
        QTest::newRow("short names") << "short";
        QTest::newRow("words in the fields that users fill") << "words";
        QTest::newRow("every field full of quotes") << "quotes";
        // clang-format on
    }
    void blocksSizedFromTheRowsHeld()
    {
        QFETCH(QString, kind);
        TestSupport::ProgramFolder folder;
        QList<QByteArray> slotFields;
        for (int slot = 1; slot <= 12; ++slot)
            for (const char* prefix : {"Inizio", "Fine", "Attivita"})
                slotFields.append(prefix + TextRules::two(slot).toLatin1());
        QList<Fields> schemes;
        for (int n = 1; n <= 300; ++n) {
            Fields scheme{{"Nome", QStringLiteral("Scheda %1").arg(n)}};
            if (kind == QLatin1String("words")) {
                scheme.append({"Sede", QStringLiteral("Sede centrale")});
                scheme.append({"Disposizioni", QStringLiteral("Presentarsi dieci minuti prima ").repeated(3)});
                scheme.append({"Annotazioni", QStringLiteral("Nessuna nota per questa fascia ").repeated(2)});
                for (int f = 0; f < slotFields.size(); f += 3) {
                    scheme.append({slotFields.at(f).constData(), QStringLiteral("08:00")});
                    scheme.append({slotFields.at(f + 1).constData(), QStringLiteral("14:00")});
                    scheme.append(
                        {slotFields.at(f + 2).constData(), QStringLiteral("Apertura degli uffici al pubblico")});
                }
            }
            if (kind == QLatin1String("quotes"))
                for (int f = 0; f < TSchedaOrario.count; ++f)
                    scheme.append(
                        {TSchedaOrario.fields[f].name, QString(TSchedaOrario.fields[f].capacity, QLatin1Char('"'))});
            schemes.append(scheme);
        }
        appendSchemes(folder.path(Orari::fileName()), schemes);
        TfrmExpOrari w(nullptr);
        w.show();
        QTest::mouseClick(button(&w, "cmdEsporta"), Qt::LeftButton);
        const QByteArray file = TestSupport::readBytes(folder.path(kExportName));
        // Each row of the file, the header row aside.
        qsizetype longest = 0;
        for (qsizetype at = file.indexOf("</tr><tr>"); at >= 0; at = file.indexOf("</tr><tr>", at + 5))
            longest = std::max(longest, file.indexOf("</tr>", at + 5) - at);
        QVERIFY(longest > 100);
        const qint64 perBlock = w.window().model()->rowsPerBlock();
        QVERIFY2(perBlock * longest <= ExportModel::kBlockBytes, qPrintable(QString::number(perBlock)));
        if (perBlock < 256)
            QVERIFY2(perBlock * longest > ExportModel::kBlockBytes / 4, qPrintable(QString::number(perBlock)));
    }

    // While a long export runs, nothing dismisses its progress, and neither a
    // second press of "Esporta" nor typing reaches the window or the grid:
    // one export, one offer to open it, the file whole.
    void oneExportAtATime()
    {
        TestSupport::ProgramFolder folder;
        QList<Fields> schemes;
        for (int n = 1; n <= 2000; ++n)
            schemes.append({{"Nome", QStringLiteral("Scheda %1").arg(n)}, {"Annotazioni", QStringLiteral("nota")}});
        appendSchemes(folder.path(Orari::fileName()), schemes);
        TfrmExpOrari w(nullptr);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QAbstractItemModel* model = w.grdRecords->model();
        const int annotazioni = w.window().column(QStringLiteral("colAnnotazioni"));
        const QByteArray single = fileOfTheGrid(w);
        QToolButton* esporta = button(&w, "cmdEsporta");

        int advances = 0;
        bool progressShown = false, stillShown = false, closed = false, edited = false;
        ExportProgress::setAdvanceHookForTests([&](ExportProgress* progress) {
            if (++advances == 1) {
                QThread::msleep(600);  // long enough for the progress to show
                return;
            }
            if (advances == 3)
                stillShown = progress->isVisible();
            if (advances != 2)
                return;
            progressShown = progress->isVisible();
            QTest::keyClick(progress, Qt::Key_Escape);
            closed = progress->close();
            QTest::keyClick(&w, Qt::Key_Escape);
            closed = w.close() || closed;
            QTest::mouseClick(esporta, Qt::LeftButton);
            QTest::keyClick(esporta, Qt::Key_Return);
            esporta->click();
            w.window().exportFile();  // whatever reaches the handler
            w.grdRecords->setCurrentIndex(model->index(1, annotazioni));
            QTest::keyClicks(w.grdRecords, QStringLiteral("Zorro"));
            edited = model->setData(model->index(0, annotazioni), QStringLiteral("scritta a mano"));
        });
        QTest::mouseClick(esporta, Qt::LeftButton);

        QVERIFY(progressShown);
        QVERIFY(stillShown);
        QVERIFY(!closed);
        QVERIFY(!edited);
        QVERIFY(w.isVisible());
        const QList<Messages::Shown> shown = Messages::shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(1).text, QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                                                  "Si vuole aprire il file di Excel?"));
        QCOMPARE(opened_.size(), 1);
        QCOMPARE(TestSupport::readBytes(folder.path(kExportName)), single);
        QCOMPARE(cellText(w.grdRecords, 1, annotazioni), QStringLiteral("nota"));
        // Afterwards the window and the grid take input again.
        QVERIFY(esporta->isEnabled());
        QVERIFY(model->setData(model->index(0, annotazioni), QStringLiteral("scritta a mano")));
    }

    // After an export the focus is back in the grid where the user was, also
    // from a cell being typed into, or when "Esporta" was reached from the
    // grid by Tab and pressed by Return: not on "Esporta", where a Return
    // would ask for the export again.
    void focusComesBack_data()
    {
        QTest::addColumn<QString>("start");
        QTest::newRow("click, from the grid") << "grid";
        QTest::newRow("click, from a cell being typed into") << "typing";
        QTest::newRow("Return on Esporta reached from the grid") << "keys";
    }
    void focusComesBack()
    {
        QFETCH(QString, start);
        TestSupport::ProgramFolder folder;
        appendSchemes(folder.path(Orari::fileName()), smallArchive());
        TfrmExpOrari w(nullptr);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.grdRecords->setFocus();
        QToolButton* esporta = button(&w, "cmdEsporta");
        if (start == QLatin1String("typing"))
            typeInto(w.grdRecords, 0, w.window().column(QStringLiteral("colAnnotazioni")), QStringLiteral("nota"),
                     false);
        for (int tabs = 0; start == QLatin1String("keys") && tabs < 5 && !esporta->hasFocus(); ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

        Messages::stopRecording();  // the questions as they show, each answered by a click
        int answered = 0;
        const auto answer = [&answered](QMessageBox::StandardButton button) {
            return [&answered, button](QWidget* modal) {
                ++answered;
                if (auto* box = qobject_cast<QMessageBox*>(modal))
                    QTest::mouseClick(box->button(button), Qt::LeftButton);
                else
                    modal->close();
            };
        };
        TestSupport::onNextModal([&answer](QWidget* question) {
            TestSupport::onNextModal(answer(QMessageBox::No));
            answer(QMessageBox::Yes)(question);
        });
        if (start == QLatin1String("keys")) {
            QVERIFY(esporta->hasFocus());
            QTest::keyClick(esporta, Qt::Key_Return);
        } else {
            QTest::mouseClick(esporta, Qt::LeftButton);
        }
        QCOMPARE(answered, 2);
        QVERIFY(QFile::exists(folder.path(kExportName)));

        // The window comes back to the front, as the window manager brings it.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), w.grdRecords);
        Messages::startRecording();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(Messages::shown().isEmpty());
    }

    // An earlier export that another program holds locked (a spreadsheet
    // that has it open) is waited for a few seconds, and meanwhile the
    // window goes on: its timers fire, the progress shows with its text.
    // Let go in time, the export is written; held on, the usual message.
    void earlierExportHeldByAnotherProgram_data()
    {
        QTest::addColumn<bool>("letGo");
        QTest::newRow("let go during the wait") << true;
        QTest::newRow("held throughout") << false;
    }
    void earlierExportHeldByAnotherProgram()
    {
        QFETCH(bool, letGo);
        TestSupport::ProgramFolder folder;
        appendSchemes(folder.path(Orari::fileName()), smallArchive());
        const QString target = folder.path(kExportName);
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("earlier export") == 14);
        old.close();
        LockingProgram spreadsheet(target);
        QVERIFY(spreadsheet.holds());

        TfrmExpOrari w(nullptr);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        int ticks = 0;
        QString progress;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] {
            if (auto* shown = w.findChild<QProgressDialog*>(); shown && shown->isVisible())
                progress = shown->labelText();
            if (++ticks == 10 && letGo)
                spreadsheet.end();
        });
        timer.start(100);
        Messages::setNextAnswer(true);
        Messages::setNextAnswer(false);
        QTest::mouseClick(button(&w, "cmdEsporta"), Qt::LeftButton);
        timer.stop();

        QVERIFY2(ticks >= 8, qPrintable(QString::number(ticks)));
        QCOMPARE(progress, QStringLiteral("Esportazione delle schede in corso. Attendere..."));
        const QList<Messages::Shown> shown = Messages::shown();
        QCOMPARE(shown.size(), 2);
        if (letGo) {
            QCOMPARE(shown.at(1).text, QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                                                      "Si vuole aprire il file di Excel?"));
            QCOMPARE(TestSupport::readBytes(target),
                     TestSupport::readBytes(QStringLiteral(KALVENOR_TEST_DATA "/export_orari_lavoro.xls")));
        } else {
            QCOMPARE(shown.at(1).text, QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                                      "Accertarsi che il file di Excel non sia già aperto."));
            QCOMPARE(TestSupport::readBytes(target), QByteArray("earlier export"));
        }
        QVERIFY(w.isVisible());
    }

    // No to the first question writes nothing; No to the second opens nothing.
    void answers()
    {
        TestSupport::ProgramFolder folder;
        appendSchemes(folder.path(Orari::fileName()), smallArchive());
        QFile old(folder.path(kExportName));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier export");
        old.close();

        TfrmExpOrari w(nullptr);
        w.show();
        Messages::setNextAnswer(false);
        QTest::mouseClick(button(&w, "cmdEsporta"), Qt::LeftButton);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(TestSupport::readBytes(folder.path(kExportName)), QByteArray("earlier export"));

        Messages::clearShown();
        Messages::setNextAnswer(true);
        Messages::setNextAnswer(false);
        QTest::mouseClick(button(&w, "cmdEsporta"), Qt::LeftButton);
        QCOMPARE(Messages::shown().size(), 2);
        QCOMPARE(TestSupport::readBytes(folder.path(kExportName)),
                 TestSupport::readBytes(QStringLiteral(KALVENOR_TEST_DATA "/export_orari_lavoro.xls")));
        QVERIFY(opened_.isEmpty());
    }

    // A file that cannot be written: the message, the earlier file intact, the window open.
    void failure_data()
    {
        // clang-format off
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("read-only folder and file") << "read-only file" << true;
        QTest::newRow("read-only folder, no earlier file") << "no file" << true;
        QTest::newRow("name taken by a folder") << "folder" << false;
        QTest::newRow("full disk") << "full" << false;
        QTest::newRow("full disk, written in place") << "full" << true;
        // clang-format on
    }
    void failure()
    {
        QFETCH(QString, fault);
        QFETCH(bool, readOnlyFolder);
        if (readOnlyFolder && !TestSupport::permissionsApply())
            QSKIP("file permissions do not hold for root");
        TestSupport::ProgramFolder folder;
        appendSchemes(folder.path(Orari::fileName()), smallArchive());
        const QString target = folder.path(kExportName);
        if (fault == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(target));
        } else if (fault != QLatin1String("no file")) {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("earlier export\r\n");
            old.close();
        }
        if (fault == QLatin1String("read-only file"))
            QVERIFY(QFile::setPermissions(target, QFile::ReadOwner));
        if (readOnlyFolder)
            QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));

        TfrmExpOrari w(nullptr);
        w.show();
        {
            // The file of three schemes is a few KiB: it would fit the write buffer.
            std::optional<TestSupport::FileSizeLimit> full;
            if (fault == QLatin1String("full"))
                full.emplace(1000);
            QTest::mouseClick(button(&w, "cmdEsporta"), Qt::LeftButton);
        }
        const QList<Messages::Shown> shown = Messages::shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(1).kind, Messages::Kind::Plain);
        QCOMPARE(shown.at(1).text, QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                                  "Accertarsi che il file di Excel non sia già aperto."));
        QVERIFY(opened_.isEmpty());
        QVERIFY(w.isVisible());
        if (fault == QLatin1String("folder")) {
            QVERIFY(QFileInfo(target).isDir());
        } else if (fault == QLatin1String("no file")) {
            QVERIFY(!QFile::exists(target));
        } else {
            QCOMPARE(TestSupport::readBytes(target), QByteArray("earlier export\r\n"));
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no leftovers
        }
    }

    // An export written in place (another user's file, or a folder that
    // takes no new file) whose earlier bytes no disk has room for: the
    // message says so, the earlier file stays.
    void noRoomForTheEarlierExport()
    {
        TestSupport::ProgramFolder folder;
        appendSchemes(folder.path(Orari::fileName()), smallArchive());
        const QString target = folder.path(kExportName);
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("earlier export") == 14);
        old.close();
        if (TestSupport::permissionsApply()) {
            QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
        } else {
            if (::chown(QFile::encodeName(target).constData(), 65533, 65533) != 0)
                QSKIP("this system gives no file to another user");
            Faults::refuseChown(true);
        }
        Faults::noRoomIn({folder.path(), QDir::tempPath(), QStringLiteral("/var/tmp")});

        TfrmExpOrari w(nullptr);
        w.show();
        QTest::mouseClick(button(&w, "cmdEsporta"), Qt::LeftButton);
        QCOMPARE(Messages::shown().size(), 2);
        QCOMPARE(Messages::shown().at(1).text,
                 QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                "Accertarsi che sul disco ci sia spazio sufficiente."));
        QVERIFY(opened_.isEmpty());
        QCOMPARE(TestSupport::readBytes(target), QByteArray("earlier export"));
    }

    // An export file that is a symbolic link: the export is refused, and the
    // link's target, a file of the user's or none, stays as it was.
    void linkedExport_data()
    {
        // clang-format off
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("linked to a file of the user's") << true << false;
        QTest::newRow("linked to a missing file") << false << false;
        QTest::newRow("linked, in a folder that takes no new file") << true << true;
        // clang-format on
    }
    void linkedExport()
    {
        QFETCH(bool, targetExists);
        QFETCH(bool, readOnlyFolder);
        if (readOnlyFolder && !TestSupport::permissionsApply())
            QSKIP("file permissions do not hold for root");
        TestSupport::ProgramFolder folder;
        appendSchemes(folder.path(Orari::fileName()), smallArchive());
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("bilancio.ods"));
        const QByteArray earlier("the user's own file");
        if (targetExists) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(earlier) == earlier.size());
        }
        QVERIFY(QFile::link(target, folder.path(kExportName)));
        if (readOnlyFolder)
            QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));

        TfrmExpOrari w(nullptr);
        w.show();
        QTest::mouseClick(button(&w, "cmdEsporta"), Qt::LeftButton);
        QCOMPARE(Messages::shown().size(), 2);
        QCOMPARE(Messages::shown().at(1).text, ExportWindow::failure());
        QVERIFY(opened_.isEmpty());
        if (targetExists)
            QCOMPARE(TestSupport::readBytes(target), earlier);
        else
            QVERIFY(!QFileInfo::exists(target));
        QVERIFY(QFileInfo(folder.path(kExportName)).isSymLink());
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden).size(), targetExists ? 1 : 0);
        QCOMPARE(QDir(folder.path())
                     .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
                     .size(),
                 2);
    }

    // A folder that refuses new files but lets the export be rewritten: the
    // file is written in place, the archives beside it untouched.
    void folderWithoutNewFiles()
    {
        if (!TestSupport::permissionsApply())
            QSKIP("file permissions do not hold for root");
        TestSupport::ProgramFolder folder;
        appendSchemes(folder.path(Orari::fileName()), smallArchive());
        const QString target = folder.path(kExportName);
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(9000, 'x'));  // longer than the new file
        old.close();
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));

        TfrmExpOrari w(nullptr);
        w.show();
        Messages::setNextAnswer(true);
        Messages::setNextAnswer(false);
        QTest::mouseClick(button(&w, "cmdEsporta"), Qt::LeftButton);
        QCOMPARE(Messages::shown().size(), 2);
        QCOMPARE(Messages::shown().at(1).kind, Messages::Kind::Question);
        QCOMPARE(TestSupport::readBytes(target),
                 TestSupport::readBytes(QStringLiteral(KALVENOR_TEST_DATA "/export_orari_lavoro.xls")));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // A folder that takes new files but cannot be listed (a shared drop
    // folder, mode 0733) cannot be opened for its sync, which the system then
    // gives no way to ask for: the export that took its name there is done.
    void exportIntoAFolderThatCannotBeListed_data()
    {
        // clang-format off
        QTest::addColumn<bool>("earlierFile");
        QTest::newRow("a new file") << false;
        QTest::newRow("over an earlier file") << true;
        // clang-format on
    }
    void exportIntoAFolderThatCannotBeListed()
    {
        QFETCH(bool, earlierFile);
        if (!TestSupport::permissionsApply())
            QSKIP("file permissions do not hold for root");
        TestSupport::ProgramFolder folder;
        appendSchemes(folder.path(Orari::fileName()), smallArchive());
        if (earlierFile) {
            QFile old(folder.path(kExportName));
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("earlier export") == 14);
        }
        QVERIFY(QFile::setPermissions(folder.path(), QFile::WriteOwner | QFile::ExeOwner));

        TfrmExpOrari w(nullptr);
        w.show();
        Messages::setNextAnswer(true);
        Messages::setNextAnswer(false);
        QTest::mouseClick(button(&w, "cmdEsporta"), Qt::LeftButton);
        QCOMPARE(Messages::shown().size(), 2);
        QCOMPARE(Messages::shown().at(1).text, QStringLiteral("Le schede in archivio sono state esportate con "
                                                              "successo.\r\n\r\nSi vuole aprire il file di Excel?"));
        QCOMPARE(TestSupport::readBytes(folder.path(kExportName)),
                 TestSupport::readBytes(QStringLiteral(KALVENOR_TEST_DATA "/export_orari_lavoro.xls")));
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no draft left
    }

    // Once the message says exported, the new file is on the disk under its
    // name, and the draft gone from it: the folder's sync comes after the
    // rename. A folder that cannot be synced fails the export.
    void exportReachesTheDisk_data()
    {
        // clang-format off
        QTest::addColumn<bool>("folderSyncFails");
        QTest::newRow("synced") << false;
        QTest::newRow("the folder's sync fails") << true;
        // clang-format on
    }
    void exportReachesTheDisk()
    {
        QFETCH(bool, folderSyncFails);
        TestSupport::ProgramFolder folder;
        appendSchemes(folder.path(Orari::fileName()), smallArchive());
        QFile old(folder.path(kExportName));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("earlier export") == 14);
        old.close();

        TfrmExpOrari w(nullptr);
        w.show();
        Faults::recordIn(folder.path());
        if (folderSyncFails)
            Faults::failSyncs(folder.path(), Faults::Syncs::OfTheFolder);
        Messages::setNextAnswer(true);
        Messages::setNextAnswer(false);
        QTest::mouseClick(button(&w, "cmdEsporta"), Qt::LeftButton);
        QCOMPARE(Messages::shown().size(), 2);
        if (folderSyncFails) {
            QCOMPARE(Messages::shown().at(1).text,
                     QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                    "Accertarsi che il file di Excel non sia già aperto."));
            return;
        }
        QVERIFY(Messages::shown().at(1).text.startsWith(
            QStringLiteral("Le schede in archivio sono state esportate con successo.")));
        const QStringList events = Faults::recorded();
        QVERIFY2(events.size() >= 3, qPrintable(events.join(QLatin1String(", "))));
        QVERIFY(events.at(events.size() - 3)
                    .startsWith(QStringLiteral("sync .") + kExportName + QLatin1String(".~kalvenor-bozza~")));
        QCOMPARE(events.mid(events.size() - 2), (QStringList{QStringLiteral("rename ") + kExportName, "sync ."}));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // The status line, the accessible names and the help window.
    void hintsAndHelp()
    {
        TestSupport::ProgramFolder folder;
        TfrmExpOrari w(nullptr);
        w.show();
        QCOMPARE(w.panInfo->text(), QStringLiteral("Esportazione archivio in Microsoft Excel."));
        const std::pair<const char*, const char*> hints[] = {
            {"cmdEsporta", "Esporta l'archivio in formato Microsoft Excel."},
            {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
            {"cmdEsci", "Esci da questo ambiente di lavoro."},
        };
        for (const auto& [name, hint] : hints) {
            QToolButton* b = button(&w, name);
            QCOMPARE(b->accessibleName(), QString::fromUtf8(hint));
            TestSupport::hover(b);
            QCOMPARE(w.panInfo->text(), QString::fromUtf8(hint));
            TestSupport::hover(w.grdRecords->viewport());
            QCOMPARE(w.panInfo->text(), QString());
        }

        const TestSupport::OpenedHelp help = TestSupport::helpThrough(button(&w, "cmdGuida"));
        QCOMPARE(help.owner, &w);
        QCOMPARE(help.title, QStringLiteral("Esportazione archivio orari di lavoro in Microsoft Excel."));
        QCOMPARE(QString(help.text).remove(QLatin1Char('\r')).split(QStringLiteral("\n\n")).size(), 3);
    }

    // The editor's export button opens the window modally, owned by the editor.
    void openedByTheEditor()
    {
        TestSupport::ProgramFolder folder;
        TfrmOrari editor;
        QObject* owner = nullptr;
        TestSupport::onNextModal([&](QWidget* modal) {
            QVERIFY(qobject_cast<TfrmExpOrari*>(modal));
            owner = modal->parent();
            QTest::mouseClick(button(modal, "cmdEsci"), Qt::LeftButton);
        });
        QTest::mouseClick(editor.findChild<QToolButton*>(QStringLiteral("btnEsporta")), Qt::LeftButton);
        QCOMPARE(owner, &editor);
        QVERIFY(!editor.findChild<TfrmExpOrari*>());
    }
};

QTEST_MAIN(TestExpOrari)
#include "test_exp_orari.moc"
