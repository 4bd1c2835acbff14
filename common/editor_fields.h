#pragma once
#include <QList>
#include <QString>

class QGridLayout;
class QLineEdit;
class QPixmap;
class QToolButton;
class QWidget;
struct RecordSchema;

// The field groups that the shift editors share: captions over edits, the
// orange column headings, and the twelve slot rows.
namespace EditorFields {

// A caption on an orange bar; the bar holds the caption label.
QWidget* orangeBar(QWidget* parent, const QString& barName, const QString& captionName, const QString& text,
                   QWidget* buddy = nullptr);

// The caption over an edit bound to the schema's field (its capacity as the
// maximum length), with the yellow highlight "eff" + field when asked.
// The edit goes at (row + 1, column), its caption at (row, column).
QLineEdit* captioned(QWidget* parent, QGridLayout* grid, int row, int column, const RecordSchema& schema,
                     const char* field, const QString& captionName, const QString& caption, bool highlight,
                     QWidget* besideEdit = nullptr);

// The instructions section's content: the captioned edit of the field
// "Disposizioni" with its highlight, and the decorative picture at its right.
QLineEdit* instructions(QWidget* section, const RecordSchema& schema, const QPixmap& picture);

// One slot row per shift from `firstRow` on: start, end, [workers + button,] activity.
// Returns the edits in keyboard order; the worker buttons are "impLavoratoreNN".
struct SlotColumns {
    int start = 0, end = 1, workers = -1, activity = 2;
};
QList<QWidget*> slotRows(QWidget* parent, QGridLayout* grid, int firstRow, const SlotColumns& columns);

// The hidden labels lblFile01..03 and lblDesc01..03 that hold a record's attachments.
void attachmentLabels(QWidget* form);

// The name of a shift table, required by the shift editors: false, after
// the warning and with the focus on the edit, when it is blank.
bool requireName(QLineEdit* txtNome);

// A small image button beside a field (imports).
QToolButton* importButton(QWidget* parent, const QString& name, const QString& accessibleName);
}
