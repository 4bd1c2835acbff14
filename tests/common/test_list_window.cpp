#include "common/lists/list_search.h"
#include "common/records/archive_file.h"
#include "common/records/archive_scan.h"
#include "common/records/record.h"
#include "support/testsupport.h"
#include "timetables/orari_record.h"
#include "timetables/trova_orari.h"

#include <QRandomGenerator>
#include <QtTest>

// The list mechanism without a window: lines, match rule, order, find next,
// and a list without criteria as the expiring-contracts list uses it.

namespace {
using TestSupport::appendRecords;
using TestSupport::timetable;

// A small record type of two names and a number, for a list of another shape.
constexpr FieldSpec kPersonFields[] = {{"Cognome", 20}, {"Nome", 20}, {"Giorni", 3}};
constexpr RecordSchema kPerson = makeSchema(kPersonFields);

Record person(const QString& cognome, const QString& nome, const QString& giorni)
{
    Record r(kPerson);
    r.setText("Cognome", cognome);
    r.setText("Nome", nome);
    r.setText("Giorni", giorni);
    return r;
}
}

class TestListWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { TestSupport::resetSeams(); }

    void timetableLine_data()
    {
        // clang-format off
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<QString>("sede");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("line");
        const QString name35 = QStringLiteral("Turni estivi della sede principale!");  // 35 characters
        QTest::newRow("short name padded, notes at full length")
            << "Estiv"
            << "Giugno-Agosto"
            << "Roma"
            << "Note lunghe quanto servono, oltre ogni colonna"
            << QStringLiteral("Estiv") + QString(25, ' ') + "  Periodo: Giugno-Agosto" + QString(11, ' ')
                   + "  Sede: Roma" + QString(20, ' ') + "  Note: Note lunghe quanto servono, oltre ogni colonna";
        QTest::newRow("long fields cut") << name35 << "Dal primo giugno al trenta settembre"
                                         << "Sede operativa di Napoli centro"
                                         << "x"
                                         << QStringLiteral(
                                                "Turni estivi della sede princi  Periodo: Dal primo giugno al tren"
                                                "  Sede: Sede operativa di Napoli  Note: x");
        QTest::newRow("empty notes end in the label")
            << "A"
            << ""
            << ""
            << ""
            << QStringLiteral("A") + QString(29, ' ') + "  Periodo: " + QString(24, ' ') + "  Sede: " + QString(24, ' ')
                   + "  Note: ";
        QTest::newRow("fields stored trimmed")
            << "  Inverno  "
            << "\tDic "
            << " Sede "
            << "  spazi  "
            << QStringLiteral("Inverno") + QString(23, ' ') + "  Periodo: Dic" + QString(21, ' ') + "  Sede: Sede"
                   + QString(20, ' ') + "  Note: spazi";
        // clang-format on
    }
    void timetableLine()
    {
        QFETCH(QString, nome);
        QFETCH(QString, periodo);
        QFETCH(QString, sede);
        QFETCH(QString, note);
        QFETCH(QString, line);
        const ListSearch::LineLayout layout(TSchedaOrario, TfrmTrovaOrari::description().line);
        const QString built = layout.build(timetable(nome, periodo, sede, note));
        QCOMPARE(built, line);
        QCOMPARE(built.size() - note.trimmed().size(), 105);  // the notes start at character 106
    }

    // The match rule, one scheme in the archive, criteria on name and period.
    void matchRule_data()
    {
        // clang-format off
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<QString>("onName");
        QTest::addColumn<QString>("onPeriod");
        QTest::addColumn<bool>("listed");
        QTest::newRow("no criterion lists all") << "Rossi"
                                                << "Estate"
                                                << ""
                                                << "" << true;
        QTest::newRow("part of the name") << "Rossi"
                                          << "Estate"
                                          << "ross"
                                          << "" << true;
        QTest::newRow("capitals find small letters") << "rossi"
                                                     << "Estate"
                                                     << "ROSSI"
                                                     << "" << true;
        QTest::newRow("substring in the middle") << "Turno Rossi notte"
                                                 << ""
                                                 << "si no"
                                                 << "" << true;
        QTest::newRow("leading blank is part of the criterion") << "Rossi"
                                                                << ""
                                                                << " Rossi"
                                                                << "" << false;
        QTest::newRow("trailing blank is part of the criterion") << "Rossi"
                                                                 << ""
                                                                 << "Rossi "
                                                                 << "" << false;
        QTest::newRow("inner blank found") << "Turno Rossi"
                                           << ""
                                           << " Rossi"
                                           << "" << true;
        QTest::newRow("accented capital is not the small letter")
            << QString::fromUtf8("caffè") << "" << QString::fromUtf8("CAFFÈ") << "" << false;
        QTest::newRow("accented letter as stored")
            << QString::fromUtf8("Caffè") << "" << QString::fromUtf8("caffè") << "" << true;
        QTest::newRow("blanks only count as not filled") << "Rossi"
                                                         << "Estate"
                                                         << "   "
                                                         << "est" << true;
        QTest::newRow("two criteria, both occur") << "Rossi"
                                                  << "Estate"
                                                  << "ross"
                                                  << "STATE" << true;
        QTest::newRow("two criteria, one occurs") << "Rossi"
                                                  << "Estate"
                                                  << "ross"
                                                  << "inverno" << false;
        QTest::newRow("criterion on an empty field") << "Rossi"
                                                     << ""
                                                     << ""
                                                     << "e" << false;
        // clang-format on
    }
    void matchRule()
    {
        QFETCH(QString, nome);
        QFETCH(QString, periodo);
        QFETCH(QString, onName);
        QFETCH(QString, onPeriod);
        QFETCH(bool, listed);
        TestSupport::ProgramFolder folder;
        appendRecords(folder.path("Orari.pro"), TSchedaOrario, {timetable(nome, periodo, "Sede", "")});
        QStringList texts(10);
        texts[0] = onName;
        texts[1] = onPeriod;
        QCOMPARE(ListSearch::search(TfrmTrovaOrari::description(), texts).size(), listed ? 1 : 0);
    }

    void order_data()
    {
        // clang-format off
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("small letters as capitals") << "alfa"
                                                   << "Zeta";
        QTest::newRow("case alone decides nothing before the next letter") << "abc"
                                                                           << "ABD";
        QTest::newRow("a prefix first") << "Turno"
                                        << "turno A";
        QTest::newRow("letters before [ once capitals") << "zeta"
                                                        << "[nota]";
        QTest::newRow("digits before letters") << "9 ore"
                                               << "A";
        QTest::newRow("blank before letters") << "Turno B"
                                              << "TurnoA";
        QTest::newRow("accented letters by code, after Z") << "zz" << QString::fromUtf8("à");
        QTest::newRow("decided after sixteen characters") << "Turno del mattino A"
                                                          << "turno del mattino b";
        QTest::newRow("decided after thirty-two characters") << QString(34, 'x') + "a" << QString(34, 'X') + "B";
        QTest::newRow("a long prefix first") << QString(40, 'x') << QString(40, 'X') + " ";
        QTest::newRow("accented capital before accented small") << QString::fromUtf8("Èra") << QString::fromUtf8("èra");
        // clang-format on
    }
    void order()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QVERIFY(ListSearch::lineLess(first, second));
        QVERIFY(!ListSearch::lineLess(second, first));
        QStringList lines{second, first};
        ListSearch::sortLines(lines);
        QCOMPARE(lines, (QStringList{first, second}));
    }

    // The sort agrees with the line order, equal lines kept in their first
    // order, also for lines that share long beginnings or hold characters of
    // code 0 (lines from few letters, many alike).
    void sortAgreesWithLineOrder()
    {
        const QString letters = QStringLiteral("aAbB ") + QChar(0) + QString::fromUtf8("è");
        QRandomGenerator rng(7);
        QStringList lines;
        for (int i = 0; i < 3000; ++i) {
            QString l = rng.bounded(4) == 0 ? QString(24, 'a') : QString();
            for (int n = rng.bounded(40); n > 0; --n)
                l += letters.at(rng.bounded(int(letters.size())));
            lines << l;
        }
        QList<QPair<QString, int>> expected;
        for (int i = 0; i < lines.size(); ++i)
            expected.append({lines[i], i});
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return ListSearch::lineLess(a.first, b.first); });
        QStringList sorted = lines;
        ListSearch::sortLines(sorted);
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(sorted[i] == expected[i].first
                         && sorted[i].data_ptr().data() == lines[expected[i].second].data_ptr().data(),
                     qPrintable(QStringLiteral("line %1").arg(i)));
    }

    // The search lists in list order, whatever the file order; equal lines
    // all show.
    void searchSortsOnce()
    {
        TestSupport::ProgramFolder folder;
        appendRecords(folder.path("Orari.pro"), TSchedaOrario,
                      {timetable("notte"), timetable("Alba"), timetable("mattina"), timetable("Alba"),
                       timetable("Mattina")});
        const QStringList lines = ListSearch::search(TfrmTrovaOrari::description(), QStringList(10));
        QStringList names;
        for (const QString& l : lines)
            names.append(l.left(30).trimmed());
        QCOMPARE(names, (QStringList{"Alba", "Alba", "mattina", "Mattina", "notte"}));
    }

    // Split over threads, the search lists what one pass lists, in the same
    // order, and a double-click applies the same records in file order: lines
    // with long equal beginnings, equal lines, characters of code 0.
    void searchInParts_data()
    {
        // clang-format off
        QTest::addColumn<int>("parts");
        QTest::newRow("two") << 2;
        QTest::newRow("three") << 3;
        QTest::newRow("more parts than cores") << 13;
        // clang-format on
    }
    void searchInParts()
    {
        QFETCH(int, parts);
        TestSupport::ProgramFolder folder;
        const QString letters = QStringLiteral("aAbB ") + QChar(0) + QString::fromUtf8("è");
        const auto text = [&](QRandomGenerator& rng, int most) {
            QString t = rng.bounded(3) == 0 ? QString(28, QLatin1Char('a')) : QString();
            for (int n = rng.bounded(most); n > 0; --n)
                t += letters.at(rng.bounded(int(letters.size())));
            return t;
        };
        QRandomGenerator rng(11);
        QList<Record> records;
        for (int i = 0; i < 700; ++i)
            records << timetable(text(rng, 5), rng.bounded(2) ? "Estate" : "ESTATE", "", text(rng, 3));
        appendRecords(folder.path("Orari.pro"), TSchedaOrario, records);
        const ListDescription d = TfrmTrovaOrari::description();
        const ListSearch::LineLayout layout(TSchedaOrario, d.line);
        QStringList expected;
        for (const Record& r : records)
            expected << layout.build(r);
        std::stable_sort(expected.begin(), expected.end(), ListSearch::lineLess);
        QStringList texts(10);
        texts[0] = QStringLiteral("ab");
        texts[9] = QStringLiteral("a");  // Annotazioni
        const QString chosen = expected.at(350);
        const auto run = [&](int n, QStringList& all, QStringList& some, QList<qint64>& applied) {
            ArchiveScan::setPartsForTests(n);
            all = ListSearch::search(d, QStringList(10));
            some = ListSearch::search(d, texts);
            ListSearch::forEachEqual(d, chosen, [&](const Record&, qint64 number) { applied << number; });
        };
        QStringList all, some, someInOne;
        QList<qint64> applied, appliedInOne;
        run(1, all, someInOne, appliedInOne);
        QCOMPARE(all, expected);
        run(parts, all, some, applied);
        QCOMPARE(all, expected);
        QCOMPARE(some, someInOne);
        QVERIFY(some.size() > 10 && some.size() < 690);
        QCOMPARE(applied, appliedInOne);
        QVERIFY(!applied.isEmpty());
    }

    // Find next over lines 1..6 where lines 2 and 5 hold the key.
    void findNext_data()
    {
        // clang-format off
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("lastKey");
        QTest::addColumn<int>("row");
        QTest::newRow("new key from the first line") << 4 << "mattina"
                                                     << "" << 1;
        QTest::newRow("same key goes on") << 1 << "mattina"
                                          << "mattina" << 4;
        QTest::newRow("same key wraps to the first line") << 4 << "mattina"
                                                          << "mattina" << 1;
        QTest::newRow("new key ignores the selection") << 4 << "mattina"
                                                       << "sera" << 1;
        QTest::newRow("the selected line tested last") << 3 << "unico"
                                                       << "unico" << 3;
        QTest::newRow("found nowhere keeps the selection") << 3 << "assente"
                                                           << "" << 3;
        QTest::newRow("empty key matches nothing") << 2 << ""
                                                   << "" << 2;
        QTest::newRow("capitals in the line match") << 0 << "pomeriggio"
                                                    << "" << 5;
        // clang-format on
    }
    void findNext()
    {
        QFETCH(int, current);
        QFETCH(QString, key);
        QFETCH(QString, lastKey);
        QFETCH(int, row);
        const QStringList lines{"Alba", "Turno mattina", "Turno sera", "Unico", "Mattina lunga", "POMERIGGIO"};
        QCOMPARE(ListSearch::findNext(lines, current, key, lastKey), row);
    }

    // A list without criteria: its filter chooses, in one part or several,
    // and a line may join two fields.
    void listWithoutCriteria_data()
    {
        // clang-format off
        QTest::addColumn<int>("parts");
        QTest::newRow("one part") << 1;
        QTest::newRow("three parts") << 3;
        // clang-format on
    }
    void listWithoutCriteria()
    {
        QFETCH(int, parts);
        TestSupport::ProgramFolder folder;
        QString path = folder.path("Persone.pro");
        appendRecords(path, kPerson,
                      {person("Verdi", "Anna", "30"), person("Bianchi", "Luca", "0"), person("Rossi", "Mario", "5"),
                       person("Neri", "Ugo", "x"), person("Gialli", "Eva", "1")});
        ListDescription d;
        d.kind = QStringLiteral("prova");
        d.schema = &kPerson;
        d.archivePath = [path] { return path; };
        d.line = {{QString(), {QStringLiteral("Cognome"), QStringLiteral("Nome")}, 12},
                  {QStringLiteral(" gg "), {QStringLiteral("Giorni")}, 0}};
        d.filter = [](const Record& r) { return r.text("Giorni").toInt() > 0; };
        ArchiveScan::setPartsForTests(parts);
        QStringList lines;
        ListSearch::search(d, QStringList(), lines);
        QCOMPARE(lines, (QStringList{"Gialli Eva   gg 1", "Rossi Mario  gg 5", "Verdi Anna   gg 30"}));

        // A failure part way keeps the lines listed before it, sorted.
        d.filter = [](const Record& r) {
            if (r.text("Cognome") == QStringLiteral("Neri"))
                throw ArchiveError("read");
            return true;
        };
        lines.clear();
        QVERIFY_THROWS_EXCEPTION(ArchiveError, ListSearch::search(d, QStringList(), lines));
        QCOMPARE(lines, (QStringList{"Bianchi Luca gg 0", "Rossi Mario  gg 5", "Verdi Anna   gg 30"}));
    }

    // The double-click side: every record whose line equals the chosen one,
    // in file order, with its number.
    void equalLinesInFileOrder()
    {
        TestSupport::ProgramFolder folder;
        Record a = timetable("Estate", "Giugno", "Roma", "n");
        a.setText("Disposizioni", "prima");
        Record b = timetable("Estate", "Giugno", "Roma", "n");
        b.setText("Disposizioni", "seconda");
        appendRecords(folder.path("Orari.pro"), TSchedaOrario, {a, timetable("Inverno"), b});
        const ListDescription d = TfrmTrovaOrari::description();
        const QString chosen = ListSearch::search(d, QStringList(10)).first();
        QStringList applied;
        ListSearch::forEachEqual(d, QStringLiteral("  ") + chosen + QStringLiteral(" "), [&](const Record& r, int n) {
            applied.append(QStringLiteral("%1 %2").arg(n).arg(r.text("Disposizioni")));
        });
        QCOMPARE(applied, (QStringList{"1 prima", "3 seconda"}));
    }
};

QTEST_MAIN(TestListWindow)
#include "test_list_window.moc"
