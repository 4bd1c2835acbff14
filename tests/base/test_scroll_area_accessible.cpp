// A scroll area as a screen reader reaches it while its scroll bars come and
// go: a window that grows as it opens hides the scroll bar that a reader
// counted a moment before.
#include "base/desktop.h"
#include "support/testsupport.h"

#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

class TestScrollAreaAccessible : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Desktop::setUp(); }
    void cleanup() { TestSupport::resetSeams(); }

    void partsFollowTheScrollBars()
    {
        QScrollArea area;
        area.setWidgetResizable(true);
        auto* page = new QWidget;
        page->setMinimumSize(200, 600);
        area.setWidget(page);
        area.resize(300, 200);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QVERIFY(area.verticalScrollBar()->isVisible());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&area);
        QVERIFY(a);
        // The viewport and the vertical scroll bar, as the reader counts them.
        const int counted = a->childCount();
        QCOMPARE(counted, 2);

        area.resize(300, 800);
        QTRY_VERIFY(!area.verticalScrollBar()->isVisible());
        QCOMPARE(a->childCount(), 1);
        QCOMPARE(a->child(0)->object(), area.viewport());
        QCOMPARE(a->indexOfChild(a->child(0)), 0);
        // The place counted before is asked for: nothing is there now.
        QCOMPARE(a->child(counted - 1), nullptr);
        QCOMPARE(a->child(-1), nullptr);

        area.resize(300, 200);
        QTRY_VERIFY(area.verticalScrollBar()->isVisible());
        QCOMPARE(a->childCount(), 2);
        QVERIFY(a->child(1));
    }
};

QTEST_MAIN(TestScrollAreaAccessible)
#include "test_scroll_area_accessible.moc"
