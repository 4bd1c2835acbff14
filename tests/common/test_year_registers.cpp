#include "app/avvio.h"
#include "app/windows.h"
#include "base/control_text.h"
#include "base/messages.h"
#include "common/records/archive_messages.h"
#include "common/records/record.h"
#include "daily/turni.h"
#include "daily/turni_record.h"
#include "support/testsupport.h"
#include "weekly/settimanale.h"
#include "weekly/settimanale_record.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

// What the daily and the weekly editor share, each scenario one table whose
// rows are the two editors: a register of its own for each year, the record
// as the file holds it, the required fields in their order, a register
// without a path. What one of them alone does is tested in its own folder.

namespace {
using Messages::Kind;
using TestSupport::Fields;
// Where a field lies in the record, and the bytes of its text there.
using Stored = QList<QPair<int, QByteArray>>;

const QString kNameWarning = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare il nome identificativo della tabella dei turni.");
const QString kDayWarning = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare la data a cui si riferiscono i turni di lavoro.");
const QString kStartWarning = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare la data di "
    "inizio della settimana a cui si riferiscono i turni di lavoro.");
const QString kEndWarning = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare la data di fine "
    "della settimana a cui si riferiscono i turni di lavoro.");

// The daily or the weekly editor, and its register of a year.
class Editor {
public:
    explicit Editor(bool weekly) : weekly_(weekly) {}

    QWidget* window() const { return weekly_ ? static_cast<QWidget*>(frmSettimanale) : frmTurni; }
    QLabel* lblFile() const { return weekly_ ? frmSettimanale->lblFile : frmTurni->lblFile; }
    QWidget* control(const char* name) const { return window()->findChild<QWidget*>(QLatin1String(name)); }
    QLineEdit* edit(const char* name) const { return window()->findChild<QLineEdit*>(QLatin1String(name)); }
    QString position() const { return window()->findChild<QLabel*>(QStringLiteral("lblPosizione"))->text(); }
    void click(const QString& tool) const
    {
        QTest::mouseClick(window()->findChild<QToolButton*>(tool), Qt::LeftButton);
    }

    const RecordSchema& schema() const { return weekly_ ? TSchedaSettimanale : TSchedaTurni; }
    QString fileName(const QString& year) const
    {
        return year + (weekly_ ? QStringLiteral(".set") : QStringLiteral(".ore"));
    }
    Record recordAt(const QString& path, qint64 n) const { return TestSupport::readRecord(path, schema(), n); }

    // Through the year menu, as a user does.
    void open(const QString& year) const { TestSupport::openYear(year, weekly_); }
    // Sets the texts of the edits and labels named, as a picker or a
    // record read from the register does.
    void put(const Fields& texts) const
    {
        for (const auto& [name, text] : texts)
            ControlText::set(control(name), text);
    }

private:
    bool weekly_;
};

// The editor of the current row.
Editor rowEditor()
{
    QFETCH(bool, weekly);
    return Editor(weekly);
}

// The record field that an edit shows: its name without "txt".
QByteArray fieldOf(const char* edit) { return QByteArray(edit).mid(3); }
}

class TestYearRegisters : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Startup::createWindows(); }
    void cleanupTestCase() { Startup::destroyWindows(); }
    void init() { Messages::startRecording(); }
    void cleanup()
    {
        frmTurni->hide();
        frmSettimanale->hide();
        frmAvvio->hide();
        TestSupport::resetSeams();
    }

    // The record as the file holds it, byte for byte, and again once it is
    // shown and saved again.
    void savedRecordMatchesImage_data()
    {
        // clang-format off
        QTest::addColumn<bool>("weekly");
        QTest::addColumn<Fields>("set");
        QTest::addColumn<Fields>("typed");  // key by key
        QTest::addColumn<Stored>("stored");
        QTest::newRow("daily")
            << false
            << Fields{{"txtNome", "Turno di Natale"}, {"txtData", "25/12/2026"}, {"txtInizio07", "14:00"}}
            << Fields{{"txtLavoratore12", "Niccolò Bellè"}}
            << Stored{{0, "Turno di Natale"}, {51, "25/12/2026"}, {1464, "14:00"}, {3593, "Niccol\xf2 Bell\xe8"}};
        QTest::newRow("weekly")
            << true
            << Fields{{"txtNome", "Settimana santa"}, {"txtDataInizio", "30/03/2026"}, {"txtDataFine", "05/04/2026"},
                      {"txtFine12", "23:59"}, {"txtLun01", "  Rossi  "}, {"txtDom12", "   "},
                      {"txtDom11", QString(40, QLatin1Char('d'))}, {"lblFile01", "/doc.pdf"}}
            << Fields{{"txtMer03", "Niccolò Bellè"}}
            << Stored{{0, "Settimana santa"}, {51, "30/03/2026"}, {62, "05/04/2026"}, {885, "23:59"}, {891, "Rossi"},
                      {1957, "Niccol\xf2 Bell\xe8"}, {4253, QByteArray(40, 'd')}, {4335, "/doc.pdf"}};
        // clang-format on
    }
    void savedRecordMatchesImage()
    {
        const Editor editor = rowEditor();
        QFETCH(Fields, set);
        QFETCH(Fields, typed);
        QFETCH(Stored, stored);
        TestSupport::ProgramFolder folder;
        editor.open(QStringLiteral("2026"));
        editor.put(set);
        for (const auto& [name, text] : typed)
            TestSupport::typeText(editor.edit(name), text);
        editor.click(QStringLiteral("btnSalva"));
        QCOMPARE(editor.position(), QStringLiteral("1"));
        QCOMPARE(Messages::shown().at(0).text, ArchiveMessages::inserted());

        QByteArray image(editor.schema().size(), '\0');
        for (const auto& [offset, bytes] : stored)
            TestSupport::putField(image, offset, bytes);
        const QString path = folder.path(editor.fileName(QStringLiteral("2026")));
        QCOMPARE(TestSupport::readBytes(path), image);

        editor.click(QStringLiteral("cmdPrimo"));
        editor.click(QStringLiteral("btnSalva"));
        QCOMPARE(TestSupport::readBytes(path), image);
        QCOMPARE(Messages::shown().last().text, ArchiveMessages::saved());
    }

    // The name first, then the dates in their order; a warning leaves the
    // focus in its field and writes nothing; dates are not compared.
    void requiredFieldsInOrder_data()
    {
        // clang-format off
        QTest::addColumn<bool>("weekly");
        QTest::addColumn<Fields>("texts");
        QTest::addColumn<QString>("warning");  // empty: saved
        QTest::addColumn<QString>("focus");
        QTest::newRow("daily, name blanks only")
            << false << Fields{{"txtNome", "  "}, {"txtData", ""}} << kNameWarning << "txtNome";
        QTest::newRow("daily, no day")
            << false << Fields{{"txtNome", "Turno"}, {"txtData", ""}} << kDayWarning << "txtData";
        QTest::newRow("weekly, all empty")
            << true << Fields{{"txtNome", ""}, {"txtDataInizio", ""}, {"txtDataFine", ""}} << kNameWarning << "txtNome";
        QTest::newRow("weekly, name blanks only")
            << true << Fields{{"txtNome", "   "}, {"txtDataInizio", "01/03/2026"}, {"txtDataFine", "07/03/2026"}}
            << kNameWarning << "txtNome";
        QTest::newRow("weekly, no start, an end")
            << true << Fields{{"txtNome", "Turno"}, {"txtDataInizio", ""}, {"txtDataFine", "07/03/2026"}}
            << kStartWarning << "txtDataInizio";
        QTest::newRow("weekly, no end")
            << true << Fields{{"txtNome", "Turno"}, {"txtDataInizio", "01/03/2026"}, {"txtDataFine", ""}}
            << kEndWarning << "txtDataFine";
        QTest::newRow("weekly, end before start, months apart")
            << true << Fields{{"txtNome", "Turno"}, {"txtDataInizio", "30/11/2026"}, {"txtDataFine", "02/01/2026"}}
            << "" << "";
        // clang-format on
    }
    void requiredFieldsInOrder()
    {
        const Editor editor = rowEditor();
        QFETCH(Fields, texts);
        QFETCH(QString, warning);
        QFETCH(QString, focus);
        TestSupport::ProgramFolder folder;
        const QString path = folder.path(editor.fileName(QStringLiteral("2026")));
        editor.open(QStringLiteral("2026"));
        editor.put(texts);
        editor.edit("txtSede")->setFocus();
        editor.click(QStringLiteral("btnSalva"));
        QCOMPARE(Messages::shown().size(), 1);
        if (warning.isEmpty()) {
            QCOMPARE(Messages::shown().at(0).text, ArchiveMessages::inserted());
            const Record saved = editor.recordAt(path, 1);
            for (const auto& [name, text] : texts)
                QCOMPARE(saved.text(fieldOf(name).constData()), text);
            return;
        }
        QCOMPARE(Messages::shown().at(0).kind, Kind::Warning);
        QCOMPARE(Messages::shown().at(0).text, warning);
        QCOMPARE(editor.window()->focusWidget(), editor.control(qPrintable(focus)));
        QVERIFY(!QFile::exists(path));
    }

    // A year without register: an arrow creates it empty; two years keep
    // their tables apart, in the editor and in the finder.
    void yearsKeepSeparateRegisters_data()
    {
        // clang-format off
        QTest::addColumn<bool>("weekly");
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<Fields>("table2026");
        QTest::addColumn<Fields>("table2027");
        QTest::newRow("daily") << false << "cmdPrimo"
                               << Fields{{"txtNome", "Anno 2026"}, {"txtData", "01/01/2026"}}
                               << Fields{{"txtNome", "Anno 2027"}, {"txtData", "01/01/2027"}};
        QTest::newRow("weekly") << true << "cmdAvanti"
                                << Fields{{"txtNome", "Anno 2026"}, {"txtDataInizio", "05/01/2026"},
                                          {"txtDataFine", "11/01/2026"}}
                                << Fields{{"txtNome", "Anno 2027"}, {"txtDataInizio", "04/01/2027"},
                                          {"txtDataFine", "10/01/2027"}};
        // clang-format on
    }
    void yearsKeepSeparateRegisters()
    {
        const Editor editor = rowEditor();
        QFETCH(QString, arrow);
        QFETCH(Fields, table2026);
        QFETCH(Fields, table2027);
        TestSupport::ProgramFolder folder;
        const QString first = folder.path(editor.fileName(QStringLiteral("2026")));
        const QString second = folder.path(editor.fileName(QStringLiteral("2027")));
        editor.open(QStringLiteral("2026"));
        QCOMPARE(editor.window()->windowTitle(), QStringLiteral(" Kalvenor - Programmazione turni anno 2026"));
        editor.click(arrow);
        QCOMPARE(Messages::shown().at(0).text, ArchiveMessages::emptyArchive());
        QCOMPARE(QFileInfo(first).size(), 0);
        editor.put(table2026);
        editor.click(QStringLiteral("btnSalva"));
        editor.window()->close();
        QVERIFY(frmAvvio->isVisible());

        editor.open(QStringLiteral("2027"));
        QCOMPARE(editor.window()->windowTitle(), QStringLiteral(" Kalvenor - Programmazione turni anno 2027"));
        QVERIFY(editor.edit("txtNome")->text().isEmpty() && editor.position().isEmpty());
        TestSupport::onNextModal([](QWidget* finder) {
            QTest::mouseClick(finder->findChild<QPushButton*>(QStringLiteral("btnCerca")), Qt::LeftButton);
            QCOMPARE(finder->findChild<QListWidget*>(QStringLiteral("lstRecords"))->count(), 0);
            QCOMPARE(finder->findChild<QLabel*>(QStringLiteral("lblTrovate"))->text(),
                     QStringLiteral("Il presente riepilogo contiene 0 schede."));
            QTest::mouseClick(finder->findChild<QPushButton*>(QStringLiteral("btnChiudi")), Qt::LeftButton);
        });
        editor.click(QStringLiteral("btnTrova"));
        editor.put(table2027);
        editor.click(QStringLiteral("btnSalva"));
        QCOMPARE(editor.position(), QStringLiteral("1"));
        QCOMPARE(QFileInfo(first).size(), qint64(editor.schema().size()));
        QCOMPARE(QFileInfo(second).size(), qint64(editor.schema().size()));
        QCOMPARE(editor.recordAt(first, 1).text("Nome"), QStringLiteral("Anno 2026"));
        QCOMPARE(editor.recordAt(second, 1).text("Nome"), QStringLiteral("Anno 2027"));
    }

    // A register path of blanks (no year chosen): the save and an arrow each
    // report the access error, the table stays on screen, no file is made.
    void emptyRegisterPathRefused_data()
    {
        // clang-format off
        QTest::addColumn<bool>("weekly");
        QTest::addColumn<QString>("blanks");
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<Fields>("table");
        QTest::newRow("daily") << false << "   " << "cmdUltimo"
                               << Fields{{"txtNome", "Turno"}, {"txtData", "02/02/2026"}};
        QTest::newRow("weekly") << true << "  " << "cmdPrimo"
                                << Fields{{"txtNome", "Turno"}, {"txtDataInizio", "02/02/2026"},
                                          {"txtDataFine", "08/02/2026"}};
        // clang-format on
    }
    void emptyRegisterPathRefused()
    {
        const Editor editor = rowEditor();
        QFETCH(QString, blanks);
        QFETCH(QString, arrow);
        QFETCH(Fields, table);
        TestSupport::ProgramFolder folder;
        editor.open(QStringLiteral("2026"));
        editor.lblFile()->setText(blanks);
        editor.put(table);
        Messages::clearShown();
        editor.click(QStringLiteral("btnSalva"));
        editor.click(arrow);
        QCOMPARE(Messages::shown().size(), 2);
        for (const auto& shown : Messages::shown()) {
            QCOMPARE(shown.kind, Kind::Error);
            QCOMPARE(shown.text, ArchiveMessages::accessError());
        }
        QVERIFY(editor.position().isEmpty());
        QCOMPARE(editor.edit("txtNome")->text(), QStringLiteral("Turno"));
        QVERIFY(QDir(folder.path()).isEmpty());
    }
};

QTEST_MAIN(TestYearRegisters)
#include "test_year_registers.moc"
