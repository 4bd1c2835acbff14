#include "app/windows.h"
#include "base/control_text.h"
#include "base/messages.h"
#include "base/program.h"
#include "base/textrules.h"
#include "common/lists/list_window.h"
#include "common/records/archive_file.h"
#include "common/records/archive_messages.h"
#include "common/records/record.h"
#include "daily/turni.h"
#include "reports/report_printer.h"
#include "support/testsupport.h"
#include "timetables/orari.h"
#include "timetables/orari_record.h"
#include "timetables/trova_orari.h"
#include "weekly/settimanale.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

using Messages::Kind;

namespace {
using TextRules::two;

template <typename T>
T* child(QWidget* w, const QString& name)
{
    T* c = w->findChild<T*>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

QWidget* control(QWidget* w, const QString& name)
{
    if (QWidget* e = w->findChild<QLineEdit*>(name))
        return e;
    return w->findChild<QLabel*>(name);
}

QString textOf(QWidget* c)
{
    if (auto* e = qobject_cast<QLineEdit*>(c))
        return e->text();
    return static_cast<QLabel*>(c)->text();
}

void setTextOf(QWidget* c, const QString& t) { ControlText::set(c, t); }

using TestSupport::timetable;

void append(const QString& path, const QList<Record>& records)
{
    TestSupport::appendRecords(path, TSchedaOrario, records);
}

// The editor that opens the finder with a token: the one the finder writes into.
QWidget* openerOf(const QString& token)
{
    const QString trimmed = token.trimmed();
    if (trimmed == QLatin1String("turni"))
        return frmTurni;
    if (trimmed == QLatin1String("settimanale"))
        return frmSettimanale;
    return frmOrari;
}

// One finder on screen, driven with mouse and keys.
class Finder {
public:
    explicit Finder(const QString& token = QStringLiteral("orari")) : w(new TfrmTrovaOrari(openerOf(token)))
    {
        w->lblMemory->setText(token);
        w->show();
        QVERIFY2(QTest::qWaitForWindowExposed(w.get()), "finder not shown");
    }
    QLineEdit* edit(const QString& name) const { return child<QLineEdit>(w.get(), name); }
    QListWidget* list() const { return child<QListWidget>(w.get(), QStringLiteral("lstRecords")); }
    QWidget* panel(const QString& name) const { return child<QWidget>(w.get(), name); }
    QString label(const QString& name) const { return child<QLabel>(w.get(), name)->text(); }
    void click(const QString& button) const { QTest::mouseClick(child<QPushButton>(w.get(), button), Qt::LeftButton); }
    void type(const QString& editName, const QString& text) const { QTest::keyClicks(edit(editName), text); }
    QStringList items() const
    {
        QStringList l;
        for (int i = 0; i < list()->count(); ++i)
            l.append(list()->item(i)->text());
        return l;
    }
    QStringList names() const
    {
        QStringList l;
        for (const QString& line : items())
            l.append(line.left(30).trimmed());
        return l;
    }
    int selectedRow() const
    {
        const auto s = list()->selectedItems();
        return s.isEmpty() ? -1 : list()->row(s.first());
    }
    void doubleClickRow(int row) const
    {
        const QPoint at(20, list()->visualItemRect(list()->item(row)).center().y());
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    }
    int rowOf(const QString& name) const { return int(names().indexOf(name)); }

    std::unique_ptr<TfrmTrovaOrari> w;
};

// The printed list's text, as a reader would copy it.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString countText(int n) { return QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(n); }
}

class TestTrovaOrari : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Startup::createWindows(); }
    void cleanupTestCase() { Startup::destroyWindows(); }
    void init() { Messages::startRecording(); }
    void cleanup() { TestSupport::resetSeams(); }

    void search_data()
    {
        // clang-format off
        QTest::addColumn<QString>("onName");
        QTest::addColumn<QString>("onPeriod");
        QTest::addColumn<QString>("filled");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("no criterion: all, in list order") << "" << "" << "0"
                                                          << QStringList{"Bianchi", "Rossi", "rossi bis"};
        QTest::newRow("one criterion") << "ROSS" << "" << "1" << QStringList{"Rossi", "rossi bis"};
        QTest::newRow("two criteria, one scheme") << "ross" << "est" << "2" << QStringList{"Rossi"};
        QTest::newRow("blanks are no criterion") << "   " << "est" << "1" << QStringList{"Bianchi", "Rossi"};
        QTest::newRow("nothing found") << "verdi" << "" << "1" << QStringList{};
        // clang-format on
    }
    void search()
    {
        QFETCH(QString, onName);
        QFETCH(QString, onPeriod);
        QFETCH(QString, filled);
        QFETCH(QStringList, names);
        TestSupport::ProgramFolder folder;
        append(folder.path("Orari.pro"),
               {timetable("rossi bis", "Inverno"), timetable("Rossi", "Estate"), timetable("Bianchi", "Estate")});
        Finder f;
        QVERIFY(f.panel("panAvvio")->isVisible());
        QVERIFY(!f.panel("panContainer")->isVisible());

        f.type("txtNome", onName);
        f.type("txtPeriodo", onPeriod);
        f.click("btnCerca");

        QVERIFY(Messages::shown().isEmpty());
        QCOMPARE(f.label("lblConta"), filled);
        QCOMPARE(f.names(), names);
        QCOMPARE(f.label("lblTrovate"), countText(int(names.size())));
        QVERIFY(!f.panel("panAvvio")->isVisible());
        QVERIFY(f.panel("panContainer")->isVisible());
        QVERIFY(!f.panel("lblAttendere")->isVisible());
        QCOMPARE(f.list()->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(f.w->focusWidget(), f.edit("txtTrova"));
    }

    // A missing archive is created empty; the empty list then answers
    // Trova with its message and a double-click applies nothing.
    void missingArchive()
    {
        TestSupport::ProgramFolder folder;
        frmOrari->findChild<QLineEdit*>(QStringLiteral("txtNome"))->setText(QStringLiteral("sullo schermo"));
        Finder f;
        f.click("btnCerca");
        QVERIFY(QFile::exists(folder.path("Orari.pro")));
        QCOMPARE(QFileInfo(folder.path("Orari.pro")).size(), 0);
        QCOMPARE(f.label("lblTrovate"), countText(0));
        QVERIFY(f.panel("panContainer")->isVisible());

        f.type("txtTrova", "x");
        f.click("btnTrova");
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].kind, Kind::Plain);
        QCOMPARE(Messages::shown()[0].text,
                 QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));

        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            ReportPrinter::setPdfOutputForTests(folder.path("lista.pdf"));
            f.click("btnStampa");
            QStringList words = pdfText(folder.path("lista.pdf")).simplified().split(' ');
            QCOMPARE(words.mid(0, 3), (QStringList{"Riepilogo", "orari", "di"}));
            QCOMPARE(words.mid(4, 4), (QStringList{"Stampa", "eseguita", "in", "data"}));
            QCOMPARE(words.size(), 9);
        }

        QTest::mouseDClick(f.list()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!f.w->isVisible());
        QCOMPARE(frmOrari->findChild<QLineEdit*>(QStringLiteral("txtNome"))->text(), QStringLiteral("sullo schermo"));
        QCOMPARE(Messages::shown().size(), 1);
    }

    // An archive that cannot be opened: the plain message, the criteria panel
    // as it was; a later search starts again.
    void accessFailure()
    {
        TestSupport::ProgramFolder folder;
        QVERIFY(QDir().mkdir(folder.path("Orari.pro")));
        Finder f;
        f.type("txtNome", "ross");
        f.click("btnCerca");
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].kind, Kind::Plain);
        QCOMPARE(Messages::shown()[0].text, ArchiveMessages::accessError());
        QVERIFY(f.panel("panAvvio")->isVisible());
        QVERIFY(!f.panel("panContainer")->isVisible());
        QVERIFY(!f.panel("lblAttendere")->isVisible());
        QCOMPARE(f.edit("txtNome")->text(), QStringLiteral("ross"));

        QVERIFY(QDir().rmdir(folder.path("Orari.pro")));
        append(folder.path("Orari.pro"), {timetable("Rossi")});
        f.click("btnCerca");
        QCOMPARE(f.names(), QStringList{"Rossi"});
        QCOMPARE(Messages::shown().size(), 1);
    }

    // The finder sits in the middle of the screen, whatever opened it.
    void centredOnTheScreen()
    {
        TestSupport::ProgramFolder folder;
        frmOrari->move(0, 0);
        Finder f;
        const QPoint middle = f.w->screen()->availableGeometry().center();
        QVERIFY2((f.w->frameGeometry().center() - middle).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("centre %1,%2")
                                .arg(f.w->frameGeometry().center().x())
                                .arg(f.w->frameGeometry().center().y())));
    }

    // More records than a list holds: the access error, and the program goes on.
    void hugeArchive()
    {
        TestSupport::ProgramFolder folder;
        if (!TestSupport::sparseFile(folder.path("Orari.pro"), TestSupport::kHugeCount * TSchedaOrario.size()))
            QSKIP("the file system holds no file this large");
        Finder f;
        f.click("btnCerca");
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].kind, Kind::Plain);
        QCOMPARE(Messages::shown()[0].text, ArchiveMessages::accessError());
        QVERIFY(f.panel("panAvvio")->isVisible());
        QVERIFY(f.names().isEmpty());
    }

    // Lines 2 and 5 hold "mattina": Trova goes 2, 5, 2; a new key starts from
    // the first line; a key found nowhere leaves the selection, silently.
    void findNext()
    {
        TestSupport::ProgramFolder folder;
        append(folder.path("Orari.pro"), {timetable("A sera"), timetable("B mattina"), timetable("C notte"),
                                          timetable("D notte"), timetable("E Mattina"), timetable("F sera")});
        Finder f;
        f.click("btnCerca");
        QCOMPARE(f.selectedRow(), -1);

        f.type("txtTrova", "MATTINA");
        f.click("btnTrova");
        QCOMPARE(f.selectedRow(), 1);
        QCOMPARE(ListWindow::lastFind(QStringLiteral("TfrmTrovaOrari")), QStringLiteral("mattina"));
        f.click("btnTrova");
        QCOMPARE(f.selectedRow(), 4);
        f.click("btnTrova");
        QCOMPARE(f.selectedRow(), 1);

        f.edit("txtTrova")->clear();
        f.type("txtTrova", "sera");
        f.click("btnTrova");
        QCOMPARE(f.selectedRow(), 0);
        f.click("btnTrova");
        QCOMPARE(f.selectedRow(), 5);

        f.edit("txtTrova")->clear();
        f.type("txtTrova", "assente");
        f.click("btnTrova");
        QCOMPARE(f.selectedRow(), 5);
        QVERIFY(Messages::shown().isEmpty());

        // Showing another finder forgets the last find text.
        Finder other;
        QCOMPARE(ListWindow::lastFind(QStringLiteral("TfrmTrovaOrari")), QString());
    }

    // The printed list: the title, the lines in list order, the footer.
    void print()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils (pdftotext) is not installed");
        TestSupport::ProgramFolder folder;
        Program::setTodayForTests(QDate(2025, 3, 5));
        append(folder.path("Orari.pro"),
               {timetable("notte", "Tutto l'anno", "Roma", "Turno lungo"), timetable("Alba")});
        Finder f;
        f.click("btnCerca");
        ReportPrinter::setPdfOutputForTests(folder.path("lista.pdf"));
        f.click("btnStampa");

        const QString text = pdfText(folder.path("lista.pdf")).simplified();
        const QStringList expected{"Riepilogo orari di lavoro", f.items()[0].simplified(), f.items()[1].simplified(),
                                   "Stampa eseguita in data 05/03/2025"};
        QCOMPARE(text, expected.join(' '));
        QVERIFY(f.w->isVisible());
    }

    // The criteria's Return chain and highlight; Return in the find box only
    // moves to Trova.
    void keyboard()
    {
        TestSupport::ProgramFolder folder;
        append(folder.path("Orari.pro"), {timetable("mattina"), timetable("sera")});
        Finder f;
        f.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        const QStringList chain{"txtNome",       "txtPeriodo",     "txtSede",       "txtDisposizioni",
                                "txtAttivita01", "txtAttivita02",  "txtAttivita03", "txtAttivita04",
                                "txtAttivita05", "txtAnnotazioni", "txtNome"};
        QCOMPARE(QApplication::focusWidget(), f.edit("txtNome"));
        for (int i = 1; i < chain.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), f.edit(chain[i]));
            QVERIFY(f.panel(QStringLiteral("eff") + chain[i].mid(3))->isVisible());
            QVERIFY(!f.panel(QStringLiteral("eff") + chain[i - 1].mid(3))->isVisible() || chain[i] == chain[i - 1]);
        }
        QVERIFY(f.panel("panAvvio")->isVisible());

        f.click("btnCerca");
        f.type("txtTrova", "mattina");
        QTest::keyClick(f.edit("txtTrova"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(child<QPushButton>(f.w.get(), "btnTrova")));
        QCOMPARE(f.selectedRow(), -1);

        // Tab into the list chooses the first line, and Return applies the
        // chosen line, as a double-click does.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.list());
        QCOMPARE(f.selectedRow(), 0);
        QTest::keyClick(f.list(), Qt::Key_Down);
        QCOMPARE(f.selectedRow(), 1);
        frmOrari->findChild<QLineEdit*>(QStringLiteral("txtNome"))->clear();
        QTest::keyClick(f.list(), Qt::Key_Return);
        QVERIFY(!f.w->isVisible());
        QCOMPARE(frmOrari->findChild<QLineEdit*>(QStringLiteral("txtNome"))->text(), QStringLiteral("sera"));
    }

    // A double-click applies every scheme whose line equals the chosen one,
    // in file order, into the opener that the token names; nothing else of
    // the opener changes.
    void apply_data()
    {
        // clang-format off
        QTest::addColumn<QString>("token");
        QTest::addColumn<QStringList>("written");  // record fields written, each into its control
        QStringList turni{"Nome", "Periodo", "Sede", "Disposizioni", "Annotazioni"};
        QStringList settimanale{"Nome", "Sede", "Disposizioni", "Annotazioni"};
        for (int i = 1; i <= 12; ++i) {
            turni << "Inizio" + two(i) << "Fine" + two(i) << "Attivita" + two(i);
            settimanale << "Inizio" + two(i) << "Fine" + two(i);
        }
        QStringList orari;
        for (int i = 0; i < TSchedaOrario.count; ++i)
            orari << QString::fromLatin1(TSchedaOrario.fields[i].name);
        QTest::newRow("orari") << "orari" << orari;
        QTest::newRow("turni") << "turni" << turni;
        QTest::newRow("settimanale") << "settimanale" << settimanale;
        QTest::newRow("token trimmed") << " turni " << turni;
        QTest::newRow("other token") << "Turni" << QStringList{};
        // clang-format on
    }
    void apply()
    {
        QFETCH(QString, token);
        QFETCH(QStringList, written);
        TestSupport::ProgramFolder folder;
        // Schemes 1 and 3 share name, period, site and notes: one line.
        QList<Record> records;
        for (int k = 1; k <= 3; ++k) {
            Record r = timetable(k == 2 ? "Inverno" : "Estate", "Giugno", "Roma", "Nota");
            for (int i = 0; i < TSchedaOrario.count; ++i) {
                const QString name = QString::fromLatin1(TSchedaOrario.fields[i].name);
                if (name.startsWith("Inizio") || name.startsWith("Fine"))
                    r.setText(i, QStringLiteral("%1.%2").arg(name.right(2)).arg(k));
                else if (!QStringList{"Nome", "Periodo", "Sede", "Annotazioni"}.contains(name))
                    r.setText(i, QStringLiteral("%1 %2").arg(name).arg(k));
            }
            records.append(r);
        }
        append(folder.path("Orari.pro"), records);

        const QString trimmed = token.trimmed();
        QWidget* target = trimmed == "settimanale" ? static_cast<QWidget*>(frmSettimanale)
                          : trimmed == "orari"     ? static_cast<QWidget*>(frmOrari)
                                                   : static_cast<QWidget*>(frmTurni);
        // The stand-in editors get the controls they do not have yet.
        QStringList names{"lblPosizione", "txtData", "txtDataInizio", "txtLavoratore01", "txtLun01"};
        for (int i = 0; i < TSchedaOrario.count; ++i) {
            const QString field = QString::fromLatin1(TSchedaOrario.fields[i].name);
            names << (field.startsWith("File") || field.startsWith("Desc") ? "lbl" : "txt") + field;
        }
        for (const QString& name : names) {
            if (trimmed == "orari" && !control(target, name))
                continue;
            if (!control(target, name)) {
                QWidget* c = name.startsWith("lbl") ? static_cast<QWidget*>(new QLabel(target))
                                                    : static_cast<QWidget*>(new QLineEdit(target));
                c->setObjectName(name);
            }
            setTextOf(control(target, name), QStringLiteral("prima"));
        }

        Finder f(token);
        f.click("btnCerca");
        f.doubleClickRow(f.rowOf("Estate"));

        QVERIFY(!f.w->isVisible());
        QVERIFY(Messages::shown().isEmpty());
        for (int i = 0; i < TSchedaOrario.count; ++i) {
            const QString field = QString::fromLatin1(TSchedaOrario.fields[i].name);
            QWidget* c = control(target, "txt" + field);
            if (!c)
                c = control(target, "lbl" + field);
            if (!c)
                continue;
            QCOMPARE(textOf(c), written.contains(field) ? records[2].text(i) : QStringLiteral("prima"));
        }
        for (const char* other : {"txtData", "txtDataInizio", "txtLavoratore01", "txtLun01"})
            if (QWidget* c = control(target, other))
                QCOMPARE(textOf(c), QStringLiteral("prima"));
        QCOMPARE(textOf(control(target, "lblPosizione")),
                 trimmed == "orari" ? QStringLiteral("3") : QStringLiteral("prima"));
    }

    // A load that fails on the double-click closes the window silently.
    void failedLoadCloses()
    {
        TestSupport::ProgramFolder folder;
        append(folder.path("Orari.pro"), {timetable("Estate")});
        frmOrari->findChild<QLineEdit*>(QStringLiteral("txtNome"))->setText(QStringLiteral("sullo schermo"));
        Finder f;
        f.click("btnCerca");
        QVERIFY(QFile::remove(folder.path("Orari.pro")));
        QVERIFY(QDir().mkdir(folder.path("Orari.pro")));
        f.doubleClickRow(0);
        QVERIFY(!f.w->isVisible());
        QVERIFY(Messages::shown().isEmpty());
        QCOMPARE(frmOrari->findChild<QLineEdit*>(QStringLiteral("txtNome"))->text(), QStringLiteral("sullo schermo"));
    }

    // The editor's Trova opens the finder modally and destroys it afterwards.
    void openedByTheEditor()
    {
        TestSupport::ProgramFolder folder;
        append(folder.path("Orari.pro"), {timetable("Estate", "Giugno"), timetable("Inverno", "Dicembre")});
        bool seen = false;
        TestSupport::onNextModal([&seen](QWidget* dialog) {
            auto* finder = qobject_cast<TfrmTrovaOrari*>(dialog);
            if (!finder) {
                dialog->close();
                return;
            }
            seen = true;
            QTest::keyClicks(finder->findChild<QLineEdit*>(QStringLiteral("txtPeriodo")), "dic");
            QTest::mouseClick(finder->findChild<QPushButton*>(QStringLiteral("btnCerca")), Qt::LeftButton);
            auto* list = finder->findChild<QListWidget*>(QStringLiteral("lstRecords"));
            const QPoint at(20, list->visualItemRect(list->item(0)).center().y());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        });
        frmOrari->btnTrovaClick();
        QVERIFY(seen);
        QCOMPARE(frmOrari->findChild<QLineEdit*>(QStringLiteral("txtNome"))->text(), QStringLiteral("Inverno"));
        QCOMPARE(frmOrari->findChild<QLabel*>(QStringLiteral("lblPosizione"))->text(), QStringLiteral("2"));
        QVERIFY(frmOrari->findChildren<TfrmTrovaOrari*>().isEmpty());
    }
};

QTEST_MAIN(TestTrovaOrari)
#include "test_trova_orari.moc"
