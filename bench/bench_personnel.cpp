// Times the worker finder's search and the expiring-contracts fill without
// their windows against a plain sequential read of "Dipendenti.pro", for
// registers of 1,000, 20,000 and 100,000 cards.
//
//   bench_personnel [runs]   (at least 7 runs, more for small registers;
//                             the median of each figure is printed)
//   bench_personnel --write N FOLDER      writes a register of N cards there
//   bench_personnel --once read|all|surname|expiring FOLDER
//                             one operation on that register, for timing the
//                             whole process from outside
//
// (a) reads the file start to end in 1 MiB blocks; (b) the worker search with
// no criterion (every card listed and sorted); (c) the worker search on the
// surname; (d) the expiring-contracts fill, today pinned, about one card in
// five listed. (b) to (d) run on every core and again on one thread, the way
// the plain read runs, in two tables; their figures include freeing the
// listed lines. The file is read once before timing, so all of them read it
// from the same warm cache; they take turns, so that a machine whose speed
// drifts slows them alike.
#include "base/program.h"
#include "common/lists/list_search.h"
#include "common/records/archive_file.h"
#include "common/records/record.h"
#include "personnel/da_rinnovare.h"
#include "personnel/istruttori_record.h"
#include "personnel/trova_istruttori.h"
#include "support.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Sixty surnames by forty names: 2,400 name pairs, so that a register of
// 100,000 holds about forty cards of each, as a large register would.
const char* const kSurnames[] = {"Rossi",      "Russo",     "Ferrari",    "Esposito",  "Bianchi",    "Romano",
                                 "Colombo",    "Ricci",     "Marino",     "Greco",     "Bruno",      "Gallo",
                                 "Conti",      "De Luca",   "Mancini",    "Costa",     "Giordano",   "Rizzo",
                                 "Lombardi",   "Moretti",   "Barbieri",   "Fontana",   "Santoro",    "Mariani",
                                 "Rinaldi",    "Caruso",    "Ferrara",    "Galli",     "Martini",    "Leone",
                                 "Longo",      "Gentile",   "Martinelli", "Vitale",    "Lombardo",   "Serra",
                                 "Coppola",    "De Santis", "D'Angelo",   "Marchetti", "Parisi",     "Villa",
                                 "Conte",      "Ferraro",   "Ferri",      "Fabbri",    "Bianco",     "Marini",
                                 "Grasso",     "Valentini", "Messina",    "Sala",      "De Angelis", "Gatti",
                                 "Pellegrini", "Palumbo",   "Sanna",      "Farina",    "Rizzi",      "Monti"};
const char* const kNames[] = {"Mario",    "Anna",    "Giuseppe", "Lucia",   "Francesco",  "Chiara",    "Marco",
                              "Elena",    "Paolo",   "Sara",     "Luca",    "Giulia",     "Andrea",    "Francesca",
                              "Giovanni", "Maria",   "Antonio",  "Laura",   "Alessandro", "Valentina", "Matteo",
                              "Federica", "Lorenzo", "Silvia",   "Davide",  "Martina",    "Stefano",   "Alessia",
                              "Roberto",  "Paola",   "Simone",   "Roberta", "Fabio",      "Marta",     "Riccardo",
                              "Elisa",    "Nicola",  "Ilaria",   "Michele", "Beatrice"};
const char* const kJobs[] = {"Magazziniere",      "Receptionist",
                             "Addetto vigilanza", "Cassiera",
                             "Autista",           "Responsabile di reparto",
                             "Addetta pulizie",   "Accoglienza clienti"};
const char* const kWords[] = {"lunedì",  "martedì", "mattina", "pomeriggio", "festivi", "divisa", "badge",
                              "patente", "inglese", "turni",   "notte",      "chiavi",  "scarpe", "telefono"};

QString words(QRandomGenerator& rng, int count)
{
    QStringList w;
    for (int i = 0; i < count; ++i)
        w << QString::fromUtf8(kWords[rng.bounded(int(std::size(kWords)))]);
    return w.join(QLatin1Char(' '));
}

template <typename T, size_t N>
QString pick(QRandomGenerator& rng, const T (&list)[N])
{
    return QString::fromUtf8(list[rng.bounded(int(N))]);
}

QString date(QRandomGenerator& rng, int fromYear, int years)
{
    return QStringLiteral("%1/%2/%3")
        .arg(rng.bounded(1, 29), 2, 10, QLatin1Char('0'))
        .arg(rng.bounded(1, 13), 2, 10, QLatin1Char('0'))
        .arg(fromYear + rng.bounded(years));
}

void writeRegister(const QString& path, int n)
{
    QRandomGenerator rng(20251201);
    Bench::writeRecords(path, TSchedaLavoratore, n, [&rng](Record& r, int k) {
        const int notices[] = {0, 15, 30, 60, 90};
        r.setText("Cognome", pick(rng, kSurnames));
        r.setText("Nome", pick(rng, kNames));
        QString cf;
        for (int i = 0; i < 16; ++i)
            cf += QChar(i >= 6 && i <= 7 ? '0' + rng.bounded(10) : 'A' + rng.bounded(26));
        r.setText("CodFisc", cf);
        r.setText("DataNasc", date(rng, 1960, 40));
        r.setText("ComuneNasc", QStringLiteral("Roma"));
        r.setText("Indirizzo", QStringLiteral("Via Nazionale %1").arg(rng.bounded(1, 300)));
        r.setText("Familiari", words(rng, 20));
        r.setText("Recapito", QStringLiteral("3%1").arg(rng.bounded(100000000, 999999999)));
        r.setText("Email", QStringLiteral("lavoratore%1@posta.it").arg(k));
        r.setText("Qualifiche", words(rng, 12));
        r.setText("Iban", QStringLiteral("IT60X0542811101000000%1").arg(rng.bounded(100000, 999999)));
        r.setText("Prodotti", words(rng, 10));
        r.setText("Note", words(rng, rng.bounded(0, 8)));
        r.setText("Codice", pick(rng, kJobs));
        r.setText("Acquisto", QStringLiteral("Tempo determinato"));
        r.setText("Decorrenza", date(rng, 2015, 10));
        // Ends spread over 2024 to 2031: about one in five expiring by the
        // pinned today.
        r.setText("Scadenza", date(rng, 2024, 8));
        r.setText("Preavviso", QString::number(notices[rng.bounded(5)]));
        r.setText("Totale", QStringLiteral("%1,00").arg(rng.bounded(9000, 40000)));
        r.setText("Rata", QStringLiteral("%1,00").arg(rng.bounded(700, 3300)));
    });
}
// The three searches on every core (0) and on one thread (1), against one
// plain read; medians in ms.
struct Figures {
    int cards = 0, surname = 0, expiring = 0;
    double read = 0, all[2] = {}, some[2] = {}, due[2] = {};
};

Figures measure(const QString& path, int n, int rounds, const ListDescription& finder, const ListDescription& expiring)
{
    const QStringList none(finder.criteria.size());
    QStringList surname(finder.criteria.size());
    surname[0] = QStringLiteral("ROSS");
    volatile quint64 sink = Bench::plainRead(path);  // warm cache
    std::vector<double> ta, tb[2], tc[2], td[2];
    Figures f;
    f.cards = n;
    for (int round = 0; round < rounds; ++round) {
        ta.push_back(Bench::elapsedMs([&] { sink = sink + Bench::plainRead(path); }));
        for (const int one : {0, 1}) {
            int listed = 0;
            tb[one].push_back(Bench::timedSearch(finder, none, one, listed));
            if (listed != n)
                qFatal("listed %d of %d", listed, n);
            tc[one].push_back(Bench::timedSearch(finder, surname, one, f.surname));
            td[one].push_back(Bench::timedSearch(expiring, QStringList(), one, f.expiring));
        }
    }
    f.read = Bench::median(ta);
    for (const int one : {0, 1}) {
        f.all[one] = Bench::median(tb[one]);
        f.some[one] = Bench::median(tc[one]);
        f.due[one] = Bench::median(td[one]);
    }
    return f;
}

void table(const std::vector<Figures>& figures, int one)
{
    std::printf("%ssearches %s\n", one ? "\n" : "", one ? "on one thread" : "on every core (at most eight threads)");
    std::printf("%8s %8s %11s %11s %11s %11s %6s %6s %6s %8s %8s\n", "cards", "MiB", "(a) read", "(b) all",
                "(c) surname", "(d) expiring", "b/a", "c/a", "d/a", "n(c)", "n(d)");
    std::printf("%8s %8s %11s %11s %11s %11s\n", "", "", "ms", "ms", "ms", "ms");
    for (const Figures& f : figures) {
        const double a = f.read, b = f.all[one], c = f.some[one], d = f.due[one];
        std::printf("%8d %8.1f %11.2f %11.2f %11.2f %11.2f %6.2f %6.2f %6.2f %8d %8d\n", f.cards,
                    double(f.cards) * TSchedaLavoratore.size() / (1 << 20), a, b, c, d, b / a, c / a, d / a, f.surname,
                    f.expiring);
    }
}
}

int main(int argc, char** argv)
{
    using namespace Bench;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTemporaryDir dir;
    Program::setFolderForTests(args.size() == 3 ? args[2] : dir.path());
    Program::setTodayForTests(QDate(2025, 6, 30));
    const QString path = Program::path(Dipendenti::fileName());
    const ListDescription finder = TfrmTrovaIstruttori::description();
    const ListDescription expiring = TfrmDaRinnovare::description();

    const QStringList none(finder.criteria.size());
    QStringList surname(finder.criteria.size());
    surname[0] = QStringLiteral("ROSS");

    if (args.size() == 3 && args[0] == QLatin1String("--write")) {
        writeRegister(path, args[1].toInt());
        return 0;
    }
    if (args.size() == 3 && args[0] == QLatin1String("--once")) {
        const QString what = args[1];
        qsizetype listed = 0;
        if (what == QLatin1String("read"))
            listed = qsizetype(plainRead(path) & 1);
        else if (what == QLatin1String("all"))
            listed = ListSearch::search(finder, none).size();
        else if (what == QLatin1String("surname"))
            listed = ListSearch::search(finder, surname).size();
        else if (what == QLatin1String("expiring"))
            listed = ListSearch::search(expiring, QStringList()).size();
        else
            return 2;
        return listed < 0;
    }
    const int runs = args.size() == 1 ? std::max(1, args[0].toInt()) : 7;
    std::vector<Figures> figures;
    for (const int n : {1000, 20000, 100000}) {
        writeRegister(path, n);
        figures.push_back(measure(path, n, std::max(runs, 500000 / n), finder, expiring));
    }
    table(figures, 0);
    table(figures, 1);
    QFile::remove(path);
    return 0;
}
