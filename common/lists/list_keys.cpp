#include "common/lists/list_keys.h"

#include "common/controls/key_handler.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>

#include <algorithm>

namespace {
bool nothingChosen(const QListWidget* list) { return list->count() > 0 && list->selectedItems().isEmpty(); }

// The line that the focus shows: Qt's cursor, which it puts on the first
// line, unchosen, as the list takes the focus.
void chooseCursorLine(QListWidget* list)
{
    const int row = std::max(list->currentRow(), 0);
    list->setCurrentRow(row);
    list->scrollToItem(list->item(row));
}

// A click chooses the line it falls on, or none; the keyboard's way in
// chooses the cursor's line before Qt shows the cursor to a screen reader.
class ChooseOnEntry : public QObject {
public:
    explicit ChooseOnEntry(QListWidget* list) : QObject(list), list_(list) { list->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason
            && nothingChosen(list_))
            chooseCursorLine(list_);
        return false;
    }

private:
    QListWidget* list_;
};

// With no line chosen, the keys that choose the cursor's line themselves.
// End and Page Down are Qt's where they move the cursor, which chooses the
// line they reach; on the last line they cannot move, and Qt chooses nothing.
bool choosesTheCursorLine(const QListWidget* list, const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_PageUp: return true;
    case Qt::Key_End:
    case Qt::Key_PageDown: return list->currentRow() == list->count() - 1;
    default: return false;
    }
}
}

namespace ListKeys {

void install(QListWidget* list, std::function<void()> applyChosen)
{
    list->setAccessibleDescription(QStringLiteral("Le frecce scelgono la riga; Invio applica la riga scelta."));
    new ChooseOnEntry(list);
    KeyHandler::onKeyPress(list, [list](QKeyEvent* e) {
        if (!nothingChosen(list) || !choosesTheCursorLine(list, e))
            return false;
        chooseCursorLine(list);
        return true;
    });
    KeyHandler::onReturn(list, [list, applyChosen = std::move(applyChosen)] {
        if (!list->selectedItems().isEmpty())
            applyChosen();
    });
}
}
