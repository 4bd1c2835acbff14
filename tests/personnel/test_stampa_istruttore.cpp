#include "app/windows.h"
#include "base/control_text.h"
#include "base/messages.h"
#include "base/program.h"
#include "personnel/istruttori.h"
#include "personnel/istruttori_record.h"
#include "personnel/stampa_istruttore.h"
#include "reports/record_print.h"
#include "reports/report_printer.h"
#include "support/testsupport.h"

#include <QAccessible>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The worker card printed from the personnel editor: one portrait page of
// 41 rows, the values as the editor shows them.

namespace {
QWidget* control(const QString& name) { return frmIstruttori->findChild<QWidget*>(name); }

// Waits until the window takes the keys: it is Qt's active window.
bool takesTheKeys(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// What a screen reader calls the control with the focus.
QString focusName()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name) : QString();
}

// Presses the editor's tool, then the dialog's button.
void printThrough(const char* tool, const QString& dialogName)
{
    QCOMPARE(TestSupport::printThrough(frmIstruttori->findChild<QToolButton*>(QLatin1String(tool))).name, dialogName);
}
}

class TestStampaIstruttore : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSupport::ProgramFolder> folder_;

private slots:
    void initTestCase()
    {
        if (!TestSupport::havePoppler())
            QSKIP("poppler-utils (pdftotext, pdfinfo) are not installed");
        Startup::createWindows();
    }
    void cleanupTestCase() { Startup::destroyWindows(); }
    void init()
    {
        folder_ = std::make_unique<TestSupport::ProgramFolder>();
        Messages::startRecording();
        Program::setTodayForTests(QDate(2025, 12, 1));
        RecordPrint::setTimeForTests(QTime(9, 30, 5));
        ReportPrinter::setPdfOutputForTests(folder_->path(QStringLiteral("scheda.pdf")));
    }
    void cleanup()
    {
        folder_.reset();
        TestSupport::resetSeams();
    }

    // A card never saved prints as the editor shows it: every row's caption
    // and value on its line, the two joined values, no notice days.
    void cardOnOnePage()
    {
        // Each edit shows its own field's name, except those that matter here.
        for (int i = 0; i < 45; ++i) {
            const QString field = QString::fromLatin1(TSchedaLavoratore.fields[i].name);
            ControlText::set(control(QStringLiteral("txt") + field), field);
        }
        const QList<QPair<const char*, QString>> typed{{"txtCognome", QStringLiteral("  De Luca ")},
                                                       {"txtNome", QStringLiteral(" Anna")},
                                                       {"txtComuneNasc", QStringLiteral("Forlì ")},
                                                       {"txtProvNasc", QStringLiteral("FC")},
                                                       {"txtComuneRes", QStringLiteral("Roma")},
                                                       {"txtProvRes", QString()},
                                                       {"txtPreavviso", QStringLiteral("45")},
                                                       {"txtNote", QString()},
                                                       {"txtIban", QStringLiteral("<b>IT60</b>")}};
        for (const auto& [name, text] : typed)
            ControlText::set(control(QLatin1String(name)), text);

        printThrough("cmdStampa", QStringLiteral("frmStampaIstruttore"));
        const QString pdf = folder_->path(QStringLiteral("scheda.pdf"));
        const TestSupport::PdfInfo info = TestSupport::pdfInfo(pdf);
        QCOMPARE(info.pages, 1);
        QVERIFY(info.size.width() < info.size.height());

        // The rows in page order: the caption, then the value printed.
        const QList<QPair<QString, QString>> rows{
            {"Cognome e nome:", "De Luca Anna"},
            {"Codice fiscale:", "CodFisc"},
            {"Sesso:", "Sesso"},
            {"Data di nascita:", "DataNasc"},
            {"Comune di nascita:", "Forlì FC"},
            {"Partita IVA:", "Iva"},
            {"Via e numero civico:", "Indirizzo"},
            {"CAP:", "Cap"},
            {"Comune di residenza:", "Roma"},
            {"Stato civile:", "Stato"},
            {"Giorni e orari disponibilità:", "Familiari"},
            {"Recapito preferenziale:", "Recapito"},
            {"Tel. casa:", "TelCasa"},
            {"Tel cellulare:", "TelCel"},
            {"Tel. ufficio:", "TelUff"},
            {"Fax:", "Fax"},
            {"E-mail:", "Email"},
            {"Qualifica principale:", "Qualifiche"},
            {"Altri titoli:", "Professione"},
            {"IBAN:", "<b>IT60</b>"},
            {"Intestatario C/C:", "Intestatario"},
            {"Banca:", "Banca"},
            {"Carta di credito n.", "Carta"},
            {"Scadenza carta di credito:", "ScadeCarta"},
            {"Equipaggiamento assegnato:", "Prodotti"},
            {"Modalità di pagamento:", "Pagamento"},
            {"Note:", ""},
            {"Tipo documento:", "TipoDoc"},
            {"Numero documento:", "NumDoc"},
            {"Ente di rilascio:", "EnteRil"},
            {"Data di rilascio:", "DataRil"},
            {"Data di scadenza:", "DataSca"},
            {"Mansione:", "Codice"},
            {"Categoria:", "Categoria"},
            {"Livello:", "Zona"},
            {"Tipo di contratto:", "Acquisto"},
            {"Data assunzione:", "Decorrenza"},
            {"Prossima scadenza:", "Scadenza"},
            {"Compenso totale: €", "Totale"},
            {"Frazionamento:", "Frazionamento"},
            {"Importo rata: €", "Rata"},
        };
        QStringList expected{QStringLiteral("SCHEDA INFORMATIVA LAVORATORE")};
        for (const auto& [caption, value] : rows)
            expected << (value.isEmpty() ? caption : caption + QLatin1Char(' ') + value);
        expected << QStringLiteral("Stampa eseguita in data 01/12/2025 alle ore 09:30:05");
        QStringList printed;
        for (const QString& line : TestSupport::pdfText(pdf).split(QLatin1Char('\n')))
            if (!line.simplified().isEmpty())
                printed << line.simplified();
        QCOMPARE(printed, expected);
        QVERIFY(!printed.join(QLatin1Char(' ')).contains(QStringLiteral("45")));
        QVERIFY(!frmIstruttori->findChild<TfrmStampaIstruttore*>());
    }

    // The preview dialog is the same dialog with its own texts.
    void previewDialog()
    {
        QString caption, button;
        TestSupport::onNextModal([&](QWidget* dialog) {
            caption = dialog->windowTitle();
            button = dialog->findChild<QPushButton*>(QStringLiteral("btnStampa"))->text();
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnAnnulla")), Qt::LeftButton);
        });
        QTest::mouseClick(frmIstruttori->findChild<QToolButton*>(QStringLiteral("cmdAnteprima")), Qt::LeftButton);
        QCOMPARE(caption, QStringLiteral(" Anteprima di stampa"));
        QCOMPARE(button, QStringLiteral("Mostra anteprima"));
        QVERIFY(!frmIstruttori->findChild<TfrmAnteprimaIstruttore*>());
    }

    // Closing Qt's preview by the keyboard leaves the editor taking the keys,
    // on the tool that opened the preview: the preview and the dialog under
    // it close one after the other, after which the window system may leave
    // no window active.
    void closingThePreviewGivesTheFocusBack_data()
    {
        QTest::addColumn<bool>("byChiudi");
        QTest::newRow("Escape") << false;
        QTest::newRow("Space on Chiudi") << true;
    }
    void closingThePreviewGivesTheFocusBack()
    {
        QFETCH(bool, byChiudi);
        ReportPrinter::setPreviewForTests(nullptr);  // Qt's own preview
        TfrmIstruttori editor;
        editor.show();
        QVERIFY(takesTheKeys(&editor));
        auto* tool = editor.findChild<QToolButton*>(QStringLiteral("cmdAnteprima"));
        tool->setFocus(Qt::TabFocusReason);
        bool closed = false;
        TestSupport::onNextModal([&](QWidget* dialog) {
            QVERIFY(takesTheKeys(dialog));
            TestSupport::onNextModal(
                [&](QWidget* preview) {
                    const auto closeAnyway = qScopeGuard([preview] { preview->close(); });  // fail below, not hang
                    QVERIFY(takesTheKeys(preview));
                    if (byChiudi) {
                        for (int i = 0; i < 40 && focusName() != QLatin1String("Chiudi"); ++i)
                            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
                    } else {
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                    }
                    closed = !preview->isVisible();
                },
                dialog);
            QTest::keyClick(dialog->findChild<QPushButton*>(QStringLiteral("btnStampa")), Qt::Key_Space);
        });
        QTest::keyClick(tool, Qt::Key_Space);
        QVERIFY(closed);
        QVERIFY(!editor.findChild<TfrmAnteprimaIstruttore*>());
        QVERIFY(QTest::qWaitFor([&editor] { return QApplication::activeWindow() == &editor; }));
        QCOMPARE(QApplication::focusWidget(), tool);
        QTest::keyClick(tool, Qt::Key_Tab);  // and the keyboard goes on from there
        QVERIFY(QApplication::focusWidget() != tool);
        QCOMPARE(QApplication::focusWidget()->window(), &editor);
    }
};

QTEST_MAIN(TestStampaIstruttore)
#include "test_stampa_istruttore.moc"
