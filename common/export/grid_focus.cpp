#include "common/export/grid_focus.h"

#include "common/controls/key_handler.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace {
bool isTab(const QKeyEvent* key) { return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab; }

bool isForward(const QKeyEvent* key) { return key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier); }

// The focus moves on from the grid as a plain Tab or Shift+Tab moves it.
void leave(QAbstractItemView* grid, bool forward)
{
    QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                  forward ? Qt::NoModifier : Qt::ShiftModifier);
    QCoreApplication::sendEvent(grid, &tab);
}

// A cell's editor moves to the next cell on Tab; here it keeps the cell and
// the focus leaves the grid.
class TabLeavesDelegate : public QStyledItemDelegate {
public:
    explicit TabLeavesDelegate(QAbstractItemView* grid) : QStyledItemDelegate(grid), grid_(grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(watched);
        if (editor && event->type() == QEvent::KeyPress && isTab(static_cast<QKeyEvent*>(event))) {
            const bool forward = isForward(static_cast<QKeyEvent*>(event));
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            leave(grid_, forward);
            return true;
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    QAbstractItemView* grid_;
};
}

namespace GridFocus {

void tabLeaves(QAbstractItemView* grid)
{
    grid->setTabKeyNavigation(false);
    grid->setItemDelegate(new TabLeavesDelegate(grid));
    // Qt moves no focus on Ctrl+Tab: it is the Tab of controls that keep Tab.
    KeyHandler::onKeyPress(grid, [grid](QKeyEvent* key) {
        if (!isTab(key) || !(key->modifiers() & Qt::ControlModifier))
            return false;
        leave(grid, isForward(key));
        return true;
    });
}
}
