// The help window, the help texts of the menus and the PDF manual.
#include "app/manual.h"
#include "app/menu_registro.h"
#include "base/misc.h"
#include "base/program.h"
#include "base/regional.h"
#include "common/controls/clickable_label.h"
#include "common/help/guida.h"
#include "common/help/help_texts.h"
#include "support/testsupport.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The text as the memo shows it: each CR LF one line break.
QString shown(const QString& text)
{
    QString s = text;
    return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

using TestSupport::helpThrough;
using TestSupport::OpenedHelp;

void checkJoined(const QString& text, const QStringList& paragraphs)
{
    QCOMPARE(text, paragraphs.join(QStringLiteral("\r\n\r\n")));
    QVERIFY(!text.startsWith(QLatin1Char('\r')) && !text.startsWith(QLatin1Char('\n')));
    QVERIFY(!text.endsWith(QLatin1Char('\r')) && !text.endsWith(QLatin1Char('\n')));
    QVERIFY(!text.contains(QStringLiteral("\r\n\r\n\r\n")));
    QCOMPARE(text.split(QStringLiteral("\r\n\r\n")), paragraphs);
    // Exactly one empty line between paragraphs: no other line break.
    QCOMPARE(text.count(QLatin1Char('\n')), 2 * (paragraphs.size() - 1));
    QCOMPARE(text.count(QLatin1Char('\r')), 2 * (paragraphs.size() - 1));
    for (const QString& p : paragraphs) {
        QVERIFY(!p.isEmpty());
        QVERIFY(!p.contains(QLatin1Char('\r')) && !p.contains(QLatin1Char('\n')));
        QCOMPARE(p.trimmed(), p);
        QVERIFY2(p.endsWith(QLatin1Char('.')), qPrintable(p));
    }
}

// The next control that Tab reaches, skipping the parts of a composite
// control (the calendar's own buttons, a memo's scroll bars).
QWidget* nextTabStop(QWidget* from)
{
    for (QWidget* w = from->nextInFocusChain(); w != from; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && !from->isAncestorOf(w))
            return w;
    }
    return nullptr;
}

QString tool(const char* name) { return QStandardPaths::findExecutable(QLatin1String(name)); }

// What pdftotext reads on the pages after the title page, less each page's
// running head and its page number, as one line of words.
QString bodyText(const QString& pdfText)
{
    QStringList pages = pdfText.split(QLatin1Char('\f'));
    QStringList words;
    for (int i = 1; i < pages.size(); ++i) {
        QStringList lines = pages[i].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const char* head : {"Kalvenor", "Guida all'utilizzo del software"})
            if (!lines.isEmpty() && lines.first().trimmed() == QString::fromUtf8(head))
                lines.removeFirst();
        if (!lines.isEmpty() && lines.last().trimmed() == QStringLiteral("Pagina %1").arg(i + 1))
            lines.removeLast();
        words << lines.join(QLatin1Char(' ')).simplified();
    }
    words.removeAll(QString());
    return words.join(QLatin1Char(' '));
}

// The manual's texts in its order: each title, then the paragraphs with
// the manual's headings before them.
QString helpTextsInOrder()
{
    QStringList all;
    for (const HelpTexts::Topic& topic : Manual::topics()) {
        all << topic.title;
        for (int i = 0; i < topic.paragraphs.size(); ++i) {
            for (const auto& heading : topic.headings)
                if (heading.first == i)
                    all << heading.second;
            all << topic.paragraphs[i];
        }
    }
    return all.join(QLatin1Char(' ')).simplified();
}

QString firstDifference(const QString& read, const QString& expected)
{
    int at = 0;
    while (at < read.size() && at < expected.size() && read[at] == expected[at])
        ++at;
    return QStringLiteral("from character %1\n  read:     ...%2\n  expected: ...%3")
        .arg(at)
        .arg(read.mid(std::max(0, at - 60), 140), expected.mid(std::max(0, at - 60), 140));
}
}

class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Regional::apply(); }
    void cleanup() { TestSupport::resetSeams(); }

    void titles()
    {
        QCOMPARE(HelpTexts::overviewTitle(), QStringLiteral("Uno sguardo a Kalvenor."));
        QCOMPARE(HelpTexts::calendarTitle(), QStringLiteral("Applicazione Calendario Turni."));
        QCOMPARE(HelpTexts::timetableTitle(), QStringLiteral("Applicazione Impostazione Orari."));
        QCOMPARE(HelpTexts::personnelTitle(), QStringLiteral("Applicazione Anagrafica Lavoratori."));
    }

    void paragraphCounts()
    {
        QCOMPARE(HelpTexts::overviewParagraphs().size(), 35);
        QCOMPARE(HelpTexts::calendarParagraphs().size(), 15);
        QCOMPARE(HelpTexts::timetableParagraphs().size(), 7);
        QCOMPARE(HelpTexts::personnelParagraphs().size(), 8);
    }

    void paragraphsJoinedByOneEmptyLine()
    {
        checkJoined(HelpTexts::overview(), HelpTexts::overviewParagraphs());
        checkJoined(HelpTexts::calendar(), HelpTexts::calendarParagraphs());
        checkJoined(HelpTexts::timetable(), HelpTexts::timetableParagraphs());
        checkJoined(HelpTexts::personnel(), HelpTexts::personnelParagraphs());
        QCOMPARE(HelpTexts::paragraphSeparator(), QStringLiteral("\r\n\r\n"));
    }

    void overviewHoldsTheCalendarText()
    {
        const QStringList overview = HelpTexts::overviewParagraphs();
        QCOMPARE(overview.mid(16, 15), HelpTexts::calendarParagraphs());
        QVERIFY(HelpTexts::overview().contains(HelpTexts::calendar()));
        // No calendar paragraph appears anywhere else in the overview.
        for (const QString& p : HelpTexts::calendarParagraphs())
            QCOMPARE(overview.count(p), 1);
    }

    void overviewHoldsThePersonnelText()
    {
        QCOMPARE(HelpTexts::overviewParagraphs().mid(1, 8), HelpTexts::personnelParagraphs());
    }

    void overviewContent()
    {
        const QStringList p = HelpTexts::overviewParagraphs();
        for (int n : {1, 32, 33, 35})
            QVERIFY2(p[n - 1].contains(QStringLiteral("Kalvenor")), qPrintable(QString::number(n)));
        QVERIFY(p[33].contains(QStringLiteral("\"bravomelograno\"")));
        QVERIFY(p[1].contains(QStringLiteral("Anagrafica Lavoratori")));
        QVERIFY(p[9].contains(QStringLiteral("Impostazione Orari")));
        QVERIFY(p[16].contains(QStringLiteral("Calendario Turni")));
        QVERIFY(p[16].contains(QStringLiteral("\"Apri\"")));
    }

    void theThreeCalendarCallersShowOneText()
    {
        // The year menu now; the daily and weekly editors will call the same
        // two functions.
        TestSupport::ProgramFolder folder;
        TfrmMenuRegistro menu;
        const OpenedHelp fromMenu = helpThrough([&menu] { menu.imgGuidaClick(); });
        QCOMPARE(fromMenu.title, HelpTexts::calendarTitle());
        QCOMPARE(fromMenu.text, shown(HelpTexts::calendar()));

        QWidget daily, weekly;
        const OpenedHelp fromDaily =
            helpThrough([&daily] { TfrmGuida::open(&daily, HelpTexts::calendarTitle(), HelpTexts::calendar()); });
        const OpenedHelp fromWeekly =
            helpThrough([&weekly] { TfrmGuida::open(&weekly, HelpTexts::calendarTitle(), HelpTexts::calendar()); });
        QCOMPARE(fromDaily.title, fromMenu.title);
        QCOMPARE(fromDaily.text, fromMenu.text);
        QCOMPARE(fromWeekly.title, fromMenu.title);
        QCOMPARE(fromWeekly.text, fromMenu.text);
        QCOMPARE(HelpTexts::calendar(), HelpTexts::calendar());
    }

    void helpWindow()
    {
        TfrmGuida guida(nullptr);
        QCOMPARE(guida.windowTitle(), QStringLiteral(" Guida all'utilizzo del software"));
        QCOMPARE(guida.size(), QSize(670, 572));
        const Qt::WindowFlags f = guida.windowFlags();
        QVERIFY(!(f & Qt::WindowCloseButtonHint) && !(f & Qt::WindowSystemMenuHint));
        QCOMPARE(guida.lblTitolo->text(), QStringLiteral("Argomento della guida."));
        QVERIFY(guida.lblTitolo->font().bold());
        QCOMPARE(guida.lblTitolo->font().pointSize(), 16);
        QCOMPARE(guida.lblTitolo->palette().color(QPalette::WindowText), QColor(0xDC, 0x14, 0x3C));
        QVERIFY(guida.txtGuida->isReadOnly());
        QCOMPARE(guida.txtGuida->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(guida.txtGuida->font().pointSize(), 12);
        QVERIFY(guida.txtGuida->font().bold());
        QCOMPARE(guida.lnkWeb->text(), QStringLiteral("Visualizza guida in formato PDF"));
        QVERIFY(guida.lnkWeb->font().underline());
        QCOMPARE(guida.lnkWeb->font().pointSize(), 14);
        QCOMPARE(guida.lnkWeb->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(guida.imgPDF->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(guida.btnChiudi->text(), QStringLiteral("Chiudi"));
        QCOMPARE(nextTabStop(guida.btnChiudi), static_cast<QWidget*>(guida.txtGuida));
        QCOMPARE(nextTabStop(guida.txtGuida), static_cast<QWidget*>(guida.lnkWeb));  // the link, then round
        QCOMPARE(nextTabStop(guida.lnkWeb), static_cast<QWidget*>(guida.btnChiudi));
        QVERIFY(guida.shpSfondo->isAncestorOf(guida.imgLogo));
    }

    void linkColours()
    {
        QStringList opened;
        TMisc::setOpenerForTests([&opened](const QString& t) { opened << t; });
        TfrmGuida guida(nullptr);
        QCOMPARE(guida.currentLinkColour().rgba(), 0xFF00008Bu);
        for (QWidget* source : {static_cast<QWidget*>(guida.lnkWeb), static_cast<QWidget*>(guida.imgPDF)}) {
            QTest::mousePress(source, Qt::LeftButton);
            QCOMPARE(guida.currentLinkColour().rgba(), 0xFFFFA500u);
            QTest::mouseRelease(source, Qt::LeftButton);
            QCOMPARE(guida.currentLinkColour().rgba(), 0xFF00008Bu);
        }
        guida.lnkWebMouseDown();
        guida.lnkWebClick();
        QCOMPARE(guida.currentLinkColour().rgba(), 0xFF00008Bu);
        QCOMPARE(opened.size(), 3);
        for (const QString& t : opened)
            QCOMPARE(t, TfrmGuida::manualTarget());
        QVERIFY(TfrmGuida::manualTarget().startsWith(QLatin1Char('"')));
        QVERIFY(TfrmGuida::manualTarget().endsWith(QStringLiteral("Guida.pdf\"")));
    }

    void openingTwiceShowsTheSameTextFromTheTop()
    {
        QWidget owner;
        auto openOverview = [&owner] { TfrmGuida::open(&owner, HelpTexts::overviewTitle(), HelpTexts::overview()); };
        const OpenedHelp first = helpThrough(openOverview, [](TfrmGuida* guida) {
            QScrollBar* bar = guida->txtGuida->verticalScrollBar();
            QVERIFY(bar->maximum() > 0);  // the overview scrolls
            bar->setValue(bar->maximum());
        });
        const OpenedHelp second = helpThrough(openOverview);
        QCOMPARE(first.text, shown(HelpTexts::overview()));
        QCOMPARE(second.text, first.text);
        QCOMPARE(first.scroll, 0);
        QCOMPARE(second.scroll, 0);
        QVERIFY(owner.findChildren<TfrmGuida*>().isEmpty());  // destroyed after each use
    }

    void manualIsBuilt()
    {
        const QString pdfinfo = tool("pdfinfo");
        const QString pdftotext = tool("pdftotext");
        if (pdfinfo.isEmpty() || pdftotext.isEmpty())
            QSKIP("poppler-utils (pdfinfo, pdftotext) not installed");
        const QString manual = QStringLiteral(KALVENOR_BIN_DIR) + QStringLiteral("/Kalvenor/Guida.pdf");
        QVERIFY2(QFile::exists(manual), qPrintable(manual));

        QProcess info;
        info.start(pdfinfo, {manual});
        QVERIFY(info.waitForFinished(30000));
        QCOMPARE(info.exitStatus(), QProcess::NormalExit);
        QCOMPARE(info.exitCode(), 0);
        const QString details = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(details.contains(QStringLiteral("(A4)")), qPrintable(details));

        // Every help text of the program, the exports' too.
        QStringList titles;
        for (const HelpTexts::Topic& topic : Manual::topics())
            titles << topic.title;
        QCOMPARE(titles, QStringList({QStringLiteral("Uno sguardo a Kalvenor."),
                                      QStringLiteral("Applicazione Calendario Turni."),
                                      QStringLiteral("Applicazione Impostazione Orari."),
                                      QStringLiteral("Applicazione Anagrafica Lavoratori."),
                                      QStringLiteral("Esportazione archivio orari di lavoro in Microsoft Excel."),
                                      QStringLiteral("Esportazione archivio lavoratori in Microsoft Excel."),
                                      QStringLiteral("Esportazione archivio turni di lavoro in Microsoft Excel.")}));

        // Past the title page, the text reads as the help texts, each once
        // and in order: no line printed twice at a page break, none lost.
        QProcess text;
        text.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), manual, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        QCOMPARE(text.exitCode(), 0);
        const QString read = bodyText(QString::fromUtf8(text.readAllStandardOutput()));
        const QString expected = helpTextsInOrder();
        QVERIFY2(read == expected, qPrintable(firstDifference(read, expected)));
    }

    void manualInAFolderWithBlanks()
    {
        if (tool("pdfinfo").isEmpty())
            QSKIP("poppler-utils (pdfinfo) not installed");
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/Programmi/Kalvenor con spazi");
        QVERIFY(QDir().mkpath(folder));
        const QString manual = folder + QLatin1Char('/') + Manual::fileName();
        QVERIFY(Manual::write(manual));
        QProcess info;
        info.start(tool("pdfinfo"), {manual});
        QVERIFY(info.waitForFinished(30000));
        QCOMPARE(info.exitCode(), 0);
        QVERIFY(!Manual::write(dir.path() + QStringLiteral("/manca/Guida.pdf")));
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
