#pragma once
#include <QAccessible>
#include <QPointer>
#include <QWidget>

// What a screen reader's bridge reaches of a control: the interface that Qt
// (or a factory of ours) made for it, behind this one. Whatever reads is
// passed on; whatever acts (an action, the focus, a text, a value or a
// selection written, a caret moved) is refused while the control's window is
// under a modal dialog (see blocked()).
//
// The interface behind is held by its id in Qt's registry, not by its
// address: a part that its control deletes (a grid's cell on a reset) is
// then found gone instead of dangling.
class GuardedAccessible : public QAccessibleInterface,
                          public QAccessibleActionInterface,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface,
                          public QAccessibleValueInterface,
                          public QAccessibleTableInterface,
                          public QAccessibleTableCellInterface {
public:
    // `behind` must be registered with Qt already; `owner` is the control
    // whose window decides.
    GuardedAccessible(QAccessibleInterface* behind, QWidget* owner);

    // What stands in front of a part that `owner`'s interface hands out (a
    // cell, a header, a tab, a menu item): made once and registered, so that
    // the bridge meets the same one again. A control's own interface comes
    // guarded from the factory and is returned as it is.
    static QAccessibleInterface* guardPart(QAccessibleInterface* part, QWidget* owner);

    // Whether the widget's window is under a modal dialog now: one is up and
    // the window is neither that dialog nor a window opened from it. A
    // widget that is gone counts as under it.
    static bool blocked(const QWidget* widget);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QColor foregroundColor() const override;
    QColor backgroundColor() const override;
    void virtual_hook(int id, void* data) override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // Actions.
    QStringList actionNames() const override;
    QString localizedActionName(const QString& name) const override;
    QString localizedActionDescription(const QString& name) const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString& name) const override;

    // Text, its selections and its caret.
    void selection(int index, int* start, int* end) const override;
    int selectionCount() const override;
    void addSelection(int start, int end) override;
    void removeSelection(int index) override;
    void setSelection(int index, int start, int end) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int start, int end) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int start, int end) override;
    QString attributes(int offset, int* start, int* end) const override;

    // Editable text.
    void deleteText(int start, int end) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int start, int end, const QString& text) override;

    // Value.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // Table.
    QAccessibleInterface* caption() const override;
    QAccessibleInterface* summary() const override;
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // Table cell.
    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface* table() const override;

private:
    QAccessibleInterface* behind() const;
    QAccessibleActionInterface* behindAction() const;
    QAccessibleTextInterface* behindText() const;
    QAccessibleEditableTextInterface* behindEditable() const;
    QAccessibleValueInterface* behindValue() const;
    QAccessibleTableInterface* behindTable() const;
    QAccessibleTableCellInterface* behindCell() const;
    bool refused() const;
    QAccessibleInterface* guarded(QAccessibleInterface* part) const;
    QList<QAccessibleInterface*> guarded(const QList<QAccessibleInterface*>& parts) const;

    QAccessible::Id behind_;
    QPointer<QWidget> owner_;
};
