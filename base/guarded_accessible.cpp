#include "base/guarded_accessible.h"

#include "base/control_text.h"

#include <QApplication>
#include <QHash>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>

namespace {
// The parts guarded so far: the part's id to the id of what stands in front
// of it. Parts come and go with their controls (a grid's cells at each
// reset): those gone are swept out once the table has doubled since the last
// sweep, so that it stays about as large as the parts alive.
struct Parts {
    QHash<QAccessible::Id, QAccessible::Id> guards;
    qsizetype sweepAt = 256;
};
Parts& parts()
{
    static Parts p;
    return p;
}

void sweepParts()
{
    Parts& p = parts();
    for (auto it = p.guards.begin(); it != p.guards.end();) {
        if (QAccessible::accessibleInterface(it.key())) {
            ++it;
            continue;
        }
        if (dynamic_cast<GuardedAccessible*>(QAccessible::accessibleInterface(it.value())))
            QAccessible::deleteAccessibleInterface(it.value());
        it = p.guards.erase(it);
    }
    p.sweepAt = std::max<qsizetype>(256, 2 * p.guards.size());
}
}

GuardedAccessible::GuardedAccessible(QAccessibleInterface* behind, QWidget* owner)
    : behind_(QAccessible::uniqueId(behind)), owner_(owner)
{
}

QAccessibleInterface* GuardedAccessible::guardPart(QAccessibleInterface* part, QWidget* owner)
{
    if (!part || dynamic_cast<GuardedAccessible*>(part))
        return part;
    // A control's own comes guarded from the factory; the application,
    // parent of every window, is no part of one.
    if (QObject* o = part->object(); o && (o->isWidgetType() || o == QCoreApplication::instance()))
        return part;
    const QAccessible::Id partId = QAccessible::uniqueId(part);
    Parts& p = parts();
    auto* known = dynamic_cast<GuardedAccessible*>(QAccessible::accessibleInterface(p.guards.value(partId)));
    if (known && known->behind_ == partId)
        return known;
    auto* guard = new GuardedAccessible(part, owner);
    p.guards.insert(partId, QAccessible::registerAccessibleInterface(guard));
    if (p.guards.size() >= p.sweepAt)
        sweepParts();
    return guard;
}

QAccessibleInterface* GuardedAccessible::behind() const { return QAccessible::accessibleInterface(behind_); }

QAccessibleActionInterface* GuardedAccessible::behindAction() const
{
    QAccessibleInterface* b = behind();
    return b ? b->actionInterface() : nullptr;
}

QAccessibleTextInterface* GuardedAccessible::behindText() const
{
    QAccessibleInterface* b = behind();
    return b ? b->textInterface() : nullptr;
}

QAccessibleEditableTextInterface* GuardedAccessible::behindEditable() const
{
    QAccessibleInterface* b = behind();
    return b ? b->editableTextInterface() : nullptr;
}

QAccessibleValueInterface* GuardedAccessible::behindValue() const
{
    QAccessibleInterface* b = behind();
    return b ? b->valueInterface() : nullptr;
}

QAccessibleTableInterface* GuardedAccessible::behindTable() const
{
    QAccessibleInterface* b = behind();
    return b ? b->tableInterface() : nullptr;
}

QAccessibleTableCellInterface* GuardedAccessible::behindCell() const
{
    QAccessibleInterface* b = behind();
    return b ? b->tableCellInterface() : nullptr;
}

bool GuardedAccessible::blocked(const QWidget* widget)
{
    if (!widget)
        return true;
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    for (const QWidget* w = widget->window(); w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == modal)
            return false;
    return true;
}

bool GuardedAccessible::refused() const { return blocked(owner_); }

QAccessibleInterface* GuardedAccessible::guarded(QAccessibleInterface* part) const { return guardPart(part, owner_); }

QList<QAccessibleInterface*> GuardedAccessible::guarded(const QList<QAccessibleInterface*>& list) const
{
    QList<QAccessibleInterface*> result;
    result.reserve(list.size());
    for (QAccessibleInterface* part : list)
        result.append(guarded(part));
    return result;
}

// --- The interface itself ---

bool GuardedAccessible::isValid() const
{
    QAccessibleInterface* b = behind();
    return b && b->isValid();
}

QObject* GuardedAccessible::object() const
{
    QAccessibleInterface* b = behind();
    return b ? b->object() : nullptr;
}

QWindow* GuardedAccessible::window() const
{
    QAccessibleInterface* b = behind();
    return b ? b->window() : nullptr;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> GuardedAccessible::relations(
    QAccessible::Relation match) const
{
    QAccessibleInterface* b = behind();
    if (!b)
        return {};
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> result = b->relations(match);
    for (auto& relation : result)
        relation.first = guarded(relation.first);
    return result;
}

QAccessibleInterface* GuardedAccessible::focusChild() const
{
    // Qt's widget answers for the focus of a window that is not active by
    // asking the focused control again, and stops when the control's
    // interface is itself: through the guard it never is, so a question that
    // comes back here while it is being answered is answered by the guard.
    static QSet<const GuardedAccessible*> answering;
    if (answering.contains(this))
        return const_cast<GuardedAccessible*>(this);
    QAccessibleInterface* b = behind();
    if (!b)
        return nullptr;
    answering.insert(this);
    const auto answered = qScopeGuard([this] { answering.remove(this); });
    return guarded(b->focusChild());
}

QAccessibleInterface* GuardedAccessible::childAt(int x, int y) const
{
    QAccessibleInterface* b = behind();
    return b ? guarded(b->childAt(x, y)) : nullptr;
}

QAccessibleInterface* GuardedAccessible::parent() const
{
    QAccessibleInterface* b = behind();
    return b ? guarded(b->parent()) : nullptr;
}

QAccessibleInterface* GuardedAccessible::child(int index) const
{
    QAccessibleInterface* b = behind();
    return b ? guarded(b->child(index)) : nullptr;
}

int GuardedAccessible::childCount() const
{
    QAccessibleInterface* b = behind();
    return b ? b->childCount() : 0;
}

int GuardedAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    QAccessibleInterface* b = behind();
    if (!b)
        return -1;
    // Qt's own interfaces may take the child for one of their own kind.
    if (const auto* guard = dynamic_cast<const GuardedAccessible*>(child))
        child = guard->behind();
    return child ? b->indexOfChild(child) : -1;
}

QString GuardedAccessible::text(QAccessible::Text t) const
{
    QAccessibleInterface* b = behind();
    return b ? b->text(t) : QString();
}

void GuardedAccessible::setText(QAccessible::Text t, const QString& text)
{
    QAccessibleInterface* b = behind();
    if (b && !refused()) {
        const ControlText::ToolWrite tool;
        b->setText(t, text);
    }
}

QRect GuardedAccessible::rect() const
{
    QAccessibleInterface* b = behind();
    return b ? b->rect() : QRect();
}

QAccessible::Role GuardedAccessible::role() const
{
    QAccessibleInterface* b = behind();
    return b ? b->role() : QAccessible::NoRole;
}

QAccessible::State GuardedAccessible::state() const
{
    QAccessibleInterface* b = behind();
    if (b)
        return b->state();
    QAccessible::State gone;
    gone.invalid = true;
    return gone;
}

QColor GuardedAccessible::foregroundColor() const
{
    QAccessibleInterface* b = behind();
    return b ? b->foregroundColor() : QColor();
}

QColor GuardedAccessible::backgroundColor() const
{
    QAccessibleInterface* b = behind();
    return b ? b->backgroundColor() : QColor();
}

void GuardedAccessible::virtual_hook(int id, void* data)
{
    if (QAccessibleInterface* b = behind())
        b->virtual_hook(id, data);
}

void* GuardedAccessible::interface_cast(QAccessible::InterfaceType type)
{
    QAccessibleInterface* b = behind();
    void* own = b ? b->interface_cast(type) : nullptr;
    if (!own)
        return nullptr;
    switch (type) {
    case QAccessible::TextInterface: return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface: return static_cast<QAccessibleEditableTextInterface*>(this);
    case QAccessible::ValueInterface: return static_cast<QAccessibleValueInterface*>(this);
    case QAccessible::ActionInterface: return static_cast<QAccessibleActionInterface*>(this);
    case QAccessible::TableInterface: return static_cast<QAccessibleTableInterface*>(this);
    case QAccessible::TableCellInterface: return static_cast<QAccessibleTableCellInterface*>(this);
    case QAccessible::ImageInterface:
    case QAccessible::HyperlinkInterface: return own;  // they only read
    }
    return nullptr;  // a kind that Qt added later may write: none is handed out
}

// --- Actions ---

QStringList GuardedAccessible::actionNames() const
{
    QAccessibleActionInterface* a = behindAction();
    return a ? a->actionNames() : QStringList();
}

QString GuardedAccessible::localizedActionName(const QString& name) const
{
    QAccessibleActionInterface* a = behindAction();
    return a ? a->localizedActionName(name) : QString();
}

QString GuardedAccessible::localizedActionDescription(const QString& name) const
{
    QAccessibleActionInterface* a = behindAction();
    return a ? a->localizedActionDescription(name) : QString();
}

void GuardedAccessible::doAction(const QString& name)
{
    QAccessibleActionInterface* a = behindAction();
    if (a && !refused())
        a->doAction(name);
}

QStringList GuardedAccessible::keyBindingsForAction(const QString& name) const
{
    QAccessibleActionInterface* a = behindAction();
    return a ? a->keyBindingsForAction(name) : QStringList();
}

// --- Text ---

void GuardedAccessible::selection(int index, int* start, int* end) const
{
    *start = *end = 0;
    if (QAccessibleTextInterface* t = behindText())
        t->selection(index, start, end);
}

int GuardedAccessible::selectionCount() const
{
    QAccessibleTextInterface* t = behindText();
    return t ? t->selectionCount() : 0;
}

void GuardedAccessible::addSelection(int start, int end)
{
    QAccessibleTextInterface* t = behindText();
    if (t && !refused())
        t->addSelection(start, end);
}

void GuardedAccessible::removeSelection(int index)
{
    QAccessibleTextInterface* t = behindText();
    if (t && !refused())
        t->removeSelection(index);
}

void GuardedAccessible::setSelection(int index, int start, int end)
{
    QAccessibleTextInterface* t = behindText();
    if (t && !refused())
        t->setSelection(index, start, end);
}

int GuardedAccessible::cursorPosition() const
{
    QAccessibleTextInterface* t = behindText();
    return t ? t->cursorPosition() : 0;
}

void GuardedAccessible::setCursorPosition(int position)
{
    QAccessibleTextInterface* t = behindText();
    if (t && !refused())
        t->setCursorPosition(position);
}

QString GuardedAccessible::text(int start, int end) const
{
    QAccessibleTextInterface* t = behindText();
    return t ? t->text(start, end) : QString();
}

QString GuardedAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const
{
    QAccessibleTextInterface* t = behindText();
    if (t)
        return t->textBeforeOffset(offset, type, start, end);
    *start = *end = -1;
    return QString();
}

QString GuardedAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const
{
    QAccessibleTextInterface* t = behindText();
    if (t)
        return t->textAfterOffset(offset, type, start, end);
    *start = *end = -1;
    return QString();
}

QString GuardedAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const
{
    QAccessibleTextInterface* t = behindText();
    if (t)
        return t->textAtOffset(offset, type, start, end);
    *start = *end = -1;
    return QString();
}

int GuardedAccessible::characterCount() const
{
    QAccessibleTextInterface* t = behindText();
    return t ? t->characterCount() : 0;
}

QRect GuardedAccessible::characterRect(int offset) const
{
    QAccessibleTextInterface* t = behindText();
    return t ? t->characterRect(offset) : QRect();
}

int GuardedAccessible::offsetAtPoint(const QPoint& point) const
{
    QAccessibleTextInterface* t = behindText();
    return t ? t->offsetAtPoint(point) : -1;
}

void GuardedAccessible::scrollToSubstring(int start, int end)
{
    QAccessibleTextInterface* t = behindText();
    if (t && !refused())
        t->scrollToSubstring(start, end);
}

QString GuardedAccessible::attributes(int offset, int* start, int* end) const
{
    QAccessibleTextInterface* t = behindText();
    if (t)
        return t->attributes(offset, start, end);
    *start = *end = 0;
    return QString();
}

// --- Editable text ---

void GuardedAccessible::deleteText(int start, int end)
{
    QAccessibleEditableTextInterface* e = behindEditable();
    if (e && !refused()) {
        const ControlText::ToolWrite tool;
        e->deleteText(start, end);
    }
}

void GuardedAccessible::insertText(int offset, const QString& text)
{
    QAccessibleEditableTextInterface* e = behindEditable();
    if (e && !refused()) {
        const ControlText::ToolWrite tool;
        e->insertText(offset, text);
    }
}

void GuardedAccessible::replaceText(int start, int end, const QString& text)
{
    QAccessibleEditableTextInterface* e = behindEditable();
    if (e && !refused()) {
        const ControlText::ToolWrite tool;
        e->replaceText(start, end, text);
    }
}

// --- Value ---

QVariant GuardedAccessible::currentValue() const
{
    QAccessibleValueInterface* v = behindValue();
    return v ? v->currentValue() : QVariant();
}

void GuardedAccessible::setCurrentValue(const QVariant& value)
{
    QAccessibleValueInterface* v = behindValue();
    if (v && !refused())
        v->setCurrentValue(value);
}

QVariant GuardedAccessible::maximumValue() const
{
    QAccessibleValueInterface* v = behindValue();
    return v ? v->maximumValue() : QVariant();
}

QVariant GuardedAccessible::minimumValue() const
{
    QAccessibleValueInterface* v = behindValue();
    return v ? v->minimumValue() : QVariant();
}

QVariant GuardedAccessible::minimumStepSize() const
{
    QAccessibleValueInterface* v = behindValue();
    return v ? v->minimumStepSize() : QVariant();
}

// --- Table ---

QAccessibleInterface* GuardedAccessible::caption() const
{
    QAccessibleTableInterface* t = behindTable();
    return t ? guarded(t->caption()) : nullptr;
}

QAccessibleInterface* GuardedAccessible::summary() const
{
    QAccessibleTableInterface* t = behindTable();
    return t ? guarded(t->summary()) : nullptr;
}

QAccessibleInterface* GuardedAccessible::cellAt(int row, int column) const
{
    QAccessibleTableInterface* t = behindTable();
    return t ? guarded(t->cellAt(row, column)) : nullptr;
}

int GuardedAccessible::selectedCellCount() const
{
    QAccessibleTableInterface* t = behindTable();
    return t ? t->selectedCellCount() : 0;
}

QList<QAccessibleInterface*> GuardedAccessible::selectedCells() const
{
    QAccessibleTableInterface* t = behindTable();
    return t ? guarded(t->selectedCells()) : QList<QAccessibleInterface*>();
}

QString GuardedAccessible::columnDescription(int column) const
{
    QAccessibleTableInterface* t = behindTable();
    return t ? t->columnDescription(column) : QString();
}

QString GuardedAccessible::rowDescription(int row) const
{
    QAccessibleTableInterface* t = behindTable();
    return t ? t->rowDescription(row) : QString();
}

int GuardedAccessible::selectedColumnCount() const
{
    QAccessibleTableInterface* t = behindTable();
    return t ? t->selectedColumnCount() : 0;
}

int GuardedAccessible::selectedRowCount() const
{
    QAccessibleTableInterface* t = behindTable();
    return t ? t->selectedRowCount() : 0;
}

int GuardedAccessible::columnCount() const
{
    QAccessibleTableInterface* t = behindTable();
    return t ? t->columnCount() : 0;
}

int GuardedAccessible::rowCount() const
{
    QAccessibleTableInterface* t = behindTable();
    return t ? t->rowCount() : 0;
}

QList<int> GuardedAccessible::selectedColumns() const
{
    QAccessibleTableInterface* t = behindTable();
    return t ? t->selectedColumns() : QList<int>();
}

QList<int> GuardedAccessible::selectedRows() const
{
    QAccessibleTableInterface* t = behindTable();
    return t ? t->selectedRows() : QList<int>();
}

bool GuardedAccessible::isColumnSelected(int column) const
{
    QAccessibleTableInterface* t = behindTable();
    return t && t->isColumnSelected(column);
}

bool GuardedAccessible::isRowSelected(int row) const
{
    QAccessibleTableInterface* t = behindTable();
    return t && t->isRowSelected(row);
}

bool GuardedAccessible::selectRow(int row)
{
    QAccessibleTableInterface* t = behindTable();
    return t && !refused() && t->selectRow(row);
}

bool GuardedAccessible::selectColumn(int column)
{
    QAccessibleTableInterface* t = behindTable();
    return t && !refused() && t->selectColumn(column);
}

bool GuardedAccessible::unselectRow(int row)
{
    QAccessibleTableInterface* t = behindTable();
    return t && !refused() && t->unselectRow(row);
}

bool GuardedAccessible::unselectColumn(int column)
{
    QAccessibleTableInterface* t = behindTable();
    return t && !refused() && t->unselectColumn(column);
}

// Qt tells the table of a change of its model: passed on whatever the window.
void GuardedAccessible::modelChange(QAccessibleTableModelChangeEvent* event)
{
    if (QAccessibleTableInterface* t = behindTable())
        t->modelChange(event);
}

// --- Table cell ---

bool GuardedAccessible::isSelected() const
{
    QAccessibleTableCellInterface* c = behindCell();
    return c && c->isSelected();
}

QList<QAccessibleInterface*> GuardedAccessible::columnHeaderCells() const
{
    QAccessibleTableCellInterface* c = behindCell();
    return c ? guarded(c->columnHeaderCells()) : QList<QAccessibleInterface*>();
}

QList<QAccessibleInterface*> GuardedAccessible::rowHeaderCells() const
{
    QAccessibleTableCellInterface* c = behindCell();
    return c ? guarded(c->rowHeaderCells()) : QList<QAccessibleInterface*>();
}

int GuardedAccessible::columnIndex() const
{
    QAccessibleTableCellInterface* c = behindCell();
    return c ? c->columnIndex() : -1;
}

int GuardedAccessible::rowIndex() const
{
    QAccessibleTableCellInterface* c = behindCell();
    return c ? c->rowIndex() : -1;
}

int GuardedAccessible::columnExtent() const
{
    QAccessibleTableCellInterface* c = behindCell();
    return c ? c->columnExtent() : 0;
}

int GuardedAccessible::rowExtent() const
{
    QAccessibleTableCellInterface* c = behindCell();
    return c ? c->rowExtent() : 0;
}

QAccessibleInterface* GuardedAccessible::table() const
{
    QAccessibleTableCellInterface* c = behindCell();
    return c ? guarded(c->table()) : nullptr;
}
