// The timetable archive at scale, in one run, for 20,000 and 100,000 schemes:
//
//   bench_scale [runs] [window] [export] [search]     (default: 5 runs, all three)
//
// window  the export window from its creation to its first paint (grid ready),
//         against a plain read of the archive; resident memory with it open.
// export  the export from the click to the file written (the two questions
//         answered Yes, then No), against a plain and a durable write (write,
//         fdatasync, rename) of the same bytes; peak memory during it and
//         memory once the window is closed. The export converts its rows on
//         every core, as the program does; the writes are one thread's.
// search  the finder's search with no criterion (every scheme listed and
//         sorted) and with two criteria, against a plain read of the archive
//         and against SQLite holding the same schemes (every field a column,
//         a database file on the same disk): ORDER BY for the whole list, a
//         LIKE '%x%' AND LIKE '%y%' scan for the two criteria. SQLite only
//         steps through its rows; the finder builds and sorts its lines, and
//         its figures include freeing them. The search runs on every core and
//         again on one thread, the way SQLite and the plain read run, in two
//         tables.
//
// The median of each figure is printed. The contenders take turns within a
// round, so that a machine whose speed drifts slows them alike; every file is
// read once before timing, so all of them read from the same warm cache.
#include "base/messages.h"
#include "base/program.h"
#include "common/export/export_window.h"
#include "common/lists/list_search.h"
#include "common/records/record.h"
#include "support.h"
#include "timetables/exp_orari.h"
#include "timetables/orari_record.h"
#include "timetables/trova_orari.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <string>

using namespace Bench;

namespace {
const int kSizes[] = {20000, 100000};

struct Growth {
    const char* what;
    double small, large;
};
std::vector<Growth> growth;

void growthTable()
{
    const double n0 = kSizes[0], n1 = kSizes[1];
    const double nlogn = n1 * std::log2(n1) / (n0 * std::log2(n0));
    std::printf("\ngrowth %d -> %d: time ratio (linear %.2f, n log n %.2f)\n", kSizes[0], kSizes[1], n1 / n0, nlogn);
    for (const Growth& g : growth)
        std::printf("  %-28s %6.2f\n", g.what, g.large / g.small);
}

// --- the export window and the export ---------------------------------------

std::unique_ptr<TfrmExpOrari> openWindow()
{
    auto w = std::make_unique<TfrmExpOrari>(nullptr);
    w->show();
    QCoreApplication::processEvents();
    return w;
}

void exportNow(TfrmExpOrari& w)
{
    Messages::clearShown();
    Messages::setNextAnswer(true);
    Messages::setNextAnswer(false);
    w.window().exportFile();
    const QList<Messages::Shown> shown = Messages::shown();
    if (shown.size() != 2 || shown.at(1).text != ExportWindow::askOpen())
        qFatal("the export failed");
}

// Memory is measured in a process of its own, which opens the window on the
// archive as it stands, exports once and closes the window.
struct Memory {
    double before, open, peak, after;
};

void memoryProbe()
{
    Messages::startRecording();
    QCoreApplication::processEvents();
    Memory m{rssMiB(), 0, 0, 0};
    auto w = openWindow();
    m.open = rssMiB();
    resetPeakRss();
    exportNow(*w);
    m.peak = peakRssMiB();
    w.reset();
    QCoreApplication::processEvents();
    m.after = rssMiB();
    std::printf("%.1f %.1f %.1f %.1f\n", m.before, m.open, m.peak, m.after);
}

Memory memoryOf(const QString& program)
{
    QProcess probe;
    probe.start(program, {QStringLiteral("--memory"), Program::folder()});
    if (!probe.waitForFinished(600000) || probe.exitCode() != 0)
        qFatal("the memory probe failed");
    const QList<QByteArray> f = probe.readAllStandardOutput().trimmed().split(' ');
    if (f.size() != 4)
        qFatal("the memory probe said nothing");
    return {f[0].toDouble(), f[1].toDouble(), f[2].toDouble(), f[3].toDouble()};
}

void windowAndExport(int runs, bool window, bool exporting)
{
    const QString archive = Program::path(Orari::fileName());
    const QString exported = Program::path(TfrmExpOrari::description().fileName);
    const QString other = Program::path(QStringLiteral("other.xls"));
    Messages::startRecording();
    if (window)
        std::printf("%8s %10s %12s %12s %8s %12s %12s\n", "records", "MiB", "read ms", "window ms", "w/read",
                    "RSS before", "RSS open");
    if (exporting && !window)
        std::printf("%8s %10s %12s %12s %12s %8s %8s %12s %12s\n", "records", "file MiB", "export ms", "write ms",
                    "durable ms", "x/write", "x/dur", "RSS peak", "RSS after");
    std::vector<std::string> exportLines;
    std::vector<double> windowMs, exportMs;
    for (const int n : kSizes) {
        writeArchive(archive, n);
        volatile quint64 sink = plainRead(archive);
        QByteArray bytes;
        if (exporting) {
            auto w = openWindow();
            exportNow(*w);
            QFile f(exported);
            if (!f.open(QIODevice::ReadOnly))
                qFatal("no export file");
            bytes = f.readAll();
        }
        std::vector<double> tRead, tWindow, tExport, tWrite, tDurable;
        for (int round = 0; round < runs; ++round) {
            tRead.push_back(elapsedMs([&] { sink = sink + plainRead(archive); }));
            std::unique_ptr<TfrmExpOrari> w;
            tWindow.push_back(elapsedMs([&] { w = openWindow(); }));
            if (exporting) {
                tExport.push_back(elapsedMs([&] { exportNow(*w); }));
                w.reset();
                tWrite.push_back(elapsedMs([&] { plainWrite(other, bytes); }));
                tDurable.push_back(elapsedMs([&] { durableWrite(other, bytes); }));
            }
        }
        const double mib = double(n) * TSchedaOrario.size() / (1 << 20);
        const Memory m = memoryOf(QCoreApplication::applicationFilePath());
        if (window) {
            const double r = median(tRead), f = median(tWindow);
            std::printf("%8d %10.1f %12.1f %12.1f %8.2f %12.0f %12.0f\n", n, mib, r, f, f / r, m.before, m.open);
            windowMs.push_back(f);
        }
        if (exporting) {
            const double x = median(tExport), p = median(tWrite), d = median(tDurable);
            char line[256];
            std::snprintf(line, sizeof line, "%8d %10.1f %12.1f %12.1f %12.1f %8.2f %8.2f %12.0f %12.0f\n", n,
                          double(bytes.size()) / (1 << 20), x, p, d, x / p, x / d, m.peak, m.after);
            exportLines.push_back(line);
            exportMs.push_back(x);
            if (!window)
                std::fputs(line, stdout);
        }
    }
    if (exporting && window) {
        std::printf("\n%8s %10s %12s %12s %12s %8s %8s %12s %12s\n", "records", "file MiB", "export ms", "write ms",
                    "durable ms", "x/write", "x/dur", "RSS peak", "RSS after");
        for (const std::string& l : exportLines)
            std::fputs(l.c_str(), stdout);
    }
    if (window)
        growth.push_back({"export window", windowMs[0], windowMs[1]});
    if (exporting)
        growth.push_back({"export", exportMs[0], exportMs[1]});
    Messages::stopRecording();
}

// --- the search against SQLite ----------------------------------------------

class Database {
public:
    Database(const QString& path, const QString& archive)
    {
        QFile::remove(path);
        check(sqlite3_open(QFile::encodeName(path).constData(), &db_));
        QStringList columns, marks;
        for (int i = 0; i < TSchedaOrario.count; ++i) {
            columns << QString::fromLatin1(TSchedaOrario.fields[i].name) + QStringLiteral(" TEXT");
            marks << QStringLiteral("?");
        }
        exec("CREATE TABLE orari (" + columns.join(QLatin1Char(',')).toUtf8() + ")");
        exec("BEGIN");
        sqlite3_stmt* insert = prepare("INSERT INTO orari VALUES (" + marks.join(QLatin1Char(',')).toUtf8() + ")");
        QFile in(archive);
        if (!in.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(archive));
        Record r(TSchedaOrario);
        while (in.read(r.bytes().data(), TSchedaOrario.size()) == TSchedaOrario.size()) {
            for (int i = 0; i < TSchedaOrario.count; ++i) {
                const QByteArray text = r.text(i).toUtf8();
                sqlite3_bind_text(insert, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
            if (sqlite3_step(insert) != SQLITE_DONE)
                qFatal("insert: %s", sqlite3_errmsg(db_));
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        exec("COMMIT");
    }
    ~Database() { sqlite3_close(db_); }

    sqlite3_stmt* prepare(const QByteArray& sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK)
            qFatal("%s: %s", sql.constData(), sqlite3_errmsg(db_));
        return s;
    }
    // Steps through every row, touching each column's text; the row count.
    int rows(sqlite3_stmt* s)
    {
        int count = 0;
        size_t bytes = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++count;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const unsigned char* text = sqlite3_column_text(s, c);
                bytes += size_t(sqlite3_column_bytes(s, c)) + (text ? text[0] : 0);
            }
        }
        sqlite3_reset(s);
        sink_ += bytes;
        return count;
    }

private:
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            qFatal("sqlite: %s", db_ ? sqlite3_errmsg(db_) : "open");
    }
    void exec(const QByteArray& sql) { check(sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr)); }

    sqlite3* db_ = nullptr;
    volatile size_t sink_ = 0;
};

// The finder's search on every core (0) and on one thread (1), medians in ms.
struct SearchFigures {
    int records = 0, listed = 0;
    double read = 0, all[2] = {}, two[2] = {}, order = 0, like = 0;
};

SearchFigures searchFigures(int n, int runs)
{
    const QString archive = Program::path(Orari::fileName());
    const ListDescription description = TfrmTrovaOrari::description();
    QStringList none(description.criteria.size());
    QStringList two(description.criteria.size());
    two[0] = QStringLiteral("MATTINA");  // Nome
    two[2] = QStringLiteral("roma");     // Sede
    const QByteArray fields = "SELECT Nome, Periodo, Sede, Annotazioni FROM orari";

    writeArchive(archive, n);
    Database db(Program::path(QStringLiteral("orari.db")), archive);
    sqlite3_stmt* ordered = db.prepare(fields + " ORDER BY Nome COLLATE NOCASE, Periodo COLLATE NOCASE, "
                                                "Sede COLLATE NOCASE, Annotazioni COLLATE NOCASE");
    sqlite3_stmt* like = db.prepare(fields + " WHERE Nome LIKE '%mattina%' AND Sede LIKE '%roma%'");
    volatile quint64 sink = plainRead(archive) + plainRead(Program::path(QStringLiteral("orari.db")));
    std::vector<double> tRead, tAll[2], tTwo[2], tOrder, tLike;
    int listedAll = 0, listedTwo = 0, sqlAll = 0, sqlTwo = 0;
    for (int round = 0; round < std::max(runs, 7); ++round) {
        tRead.push_back(elapsedMs([&] { sink = sink + plainRead(archive); }));
        for (const bool one : {false, true}) {
            tAll[one].push_back(timedSearch(description, none, one, listedAll));
            if (listedAll != n)
                qFatal("listed %d of %d", listedAll, n);
            tTwo[one].push_back(timedSearch(description, two, one, listedTwo));
        }
        tOrder.push_back(elapsedMs([&] { sqlAll = db.rows(ordered); }));
        tLike.push_back(elapsedMs([&] { sqlTwo = db.rows(like); }));
    }
    sqlite3_finalize(ordered);
    sqlite3_finalize(like);
    if (sqlAll != n || listedTwo != sqlTwo)
        qFatal("listed %d, SQLite %d and %d", listedTwo, sqlAll, sqlTwo);
    SearchFigures f;
    f.records = n;
    f.listed = listedTwo;
    f.read = median(tRead);
    for (int one : {0, 1}) {
        f.all[one] = median(tAll[one]);
        f.two[one] = median(tTwo[one]);
    }
    f.order = median(tOrder);
    f.like = median(tLike);
    return f;
}

void searchTable(const std::vector<SearchFigures>& figures, int one)
{
    std::printf("\nsearch %s\n", one ? "on one thread" : "on every core (at most eight threads)");
    std::printf("%8s %9s %10s %10s %10s %10s %10s %7s %7s %7s %7s %7s\n", "records", "listed", "read ms", "all ms",
                "two ms", "ORDER ms", "LIKE ms", "all/OB", "two/LK", "all/rd", "two/rd", "LK/rd");
    for (const SearchFigures& f : figures) {
        const double a = f.read, b = f.all[one], c = f.two[one], d = f.order, e = f.like;
        std::printf("%8d %9d %10.1f %10.1f %10.1f %10.1f %10.1f %7.2f %7.2f %7.2f %7.2f %7.2f\n", f.records, f.listed,
                    a, b, c, d, e, b / d, c / e, b / a, c / a, e / a);
    }
}

void search(int runs)
{
    std::vector<SearchFigures> figures;
    for (const int n : kSizes)
        figures.push_back(searchFigures(n, runs));
    searchTable(figures, 0);
    searchTable(figures, 1);
    const SearchFigures &small = figures.front(), &large = figures.back();
    growth.push_back({"search, all", small.all[0], large.all[0]});
    growth.push_back({"search, all, one thread", small.all[1], large.all[1]});
    growth.push_back({"search, two criteria", small.two[0], large.two[0]});
    growth.push_back({"search, two, one thread", small.two[1], large.two[1]});
    growth.push_back({"SQLite ORDER BY", small.order, large.order});
    growth.push_back({"SQLite LIKE scan", small.like, large.like});
    growth.push_back({"plain read", small.read, large.read});
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 5;
    bool window = false, exporting = false, searching = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "window")
            window = true;
        else if (a == "export")
            exporting = true;
        else if (a == "search")
            searching = true;
        else
            runs = std::max(1, a.toInt());
    }
    if (!window && !exporting && !searching)
        window = exporting = searching = true;

    if (argc == 3 && QByteArray(argv[1]) == "--memory") {
        Program::setFolderForTests(QString::fromLocal8Bit(argv[2]));
        memoryProbe();
        return 0;
    }
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-XXXXXX"));
    Program::setFolderForTests(dir.path());
    std::printf("%d runs, median of each figure; memory in MiB\n\n", runs);
    if (window || exporting)
        windowAndExport(runs, window, exporting);
    if (searching)
        search(runs);
    growthTable();
    return 0;
}
