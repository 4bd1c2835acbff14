#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPixmap;
class QToolButton;
class QWidget;
class StatusHints;
struct RecordSchema;

// The field groups of the editors: captions over edits (in a grid, or in
// rows of fields side by side), the date fields and the imports of the shift
// editors, the orange column headings, the grid of slot rows and the notes
// band.
namespace EditorFields {

// A caption on an orange bar; the bar holds the caption label (navy blue
// Verdana, bold, unless told).
QWidget* orangeBar(QWidget* parent, const QString& barName, const QString& captionName, const QString& text,
                   QWidget* buddy = nullptr, int points = 10, const QColor& colour = QColor());

// The caption over an edit bound to the schema's field (its capacity as the
// maximum length), with the yellow highlight "eff" + field when asked.
// The edit goes at (row + 1, column), its caption at (row, column); a screen
// reader names the edit by its caption.
QLineEdit* captioned(QWidget* parent, QGridLayout* grid, int row, int column, const RecordSchema& schema,
                     const char* field, const QString& captionName, const QString& caption, bool highlight,
                     QWidget* besideEdit = nullptr);

// A date of a shift table, placed as captioned() places it, highlighted, with
// its import button (buttonName) beside it. Read-only and centred: only the
// picker fills it (KeyHandler::pickerField), from a key or from the button.
QLineEdit* dateField(QWidget* parent, QGridLayout* grid, int row, int column, const RecordSchema& schema,
                     const char* field, const QString& captionName, const QString& caption, const QString& buttonName,
                     StatusHints& hints, const std::function<void()>& openPicker);

// The name of a shift table at (0, 0) and (1, 0), as captioned() places it,
// highlighted, with the button impNome beside it that imports a timetable
// scheme through openPicker.
QLineEdit* tableName(QWidget* parent, QGridLayout* grid, const RecordSchema& schema, StatusHints& hints,
                     const std::function<void()>& openPicker);

// One field of a row: its caption over its edit, the edit bound to the
// record field by name ("txt" + field, its highlight "eff" + field). What
// differs from a plain left-aligned edit is said by name, one setter each:
//   Field("Rata", "lblCampo045", "Importo rata: €").rightAligned().limit(15)
struct Field {
    Field(const char* name, const QString& captionLabel, const QString& captionText);
    // Each sets one member below and returns the field, for the next.
    Field& share(int n);
    Field& centred();
    Field& rightAligned();
    Field& limit(int characters);
    Field& offering(const QStringList& list);
    Field& captionIn(const QColor& colour);
    Field& withButton(QWidget* button);
    Field& onLeave(std::function<void()> action);
    Field& shownWhole();

    const char* field;
    QString captionName;
    QString caption;
    int stretch = 1;  // the field's share of the row's width
    Qt::Alignment alignment = Qt::AlignLeft;
    int maxLength = 0;            // 0: the field's capacity
    QStringList items;            // a combo edit that offers these
    QColor captionColour;         // none: the row's colour
    QWidget* beside = nullptr;    // a button at the right of the edit
    std::function<void()> leave;  // runs when the edit loses the focus
    bool showsWhole = false;      // wide enough for a text as long as the field's capacity
};
// The fields side by side, each caption over its highlighted edit, as one
// row added to `rows`. Returns the edits (and combo edits), left to right.
QList<QWidget*> fieldRow(QWidget* parent, QBoxLayout* rows, const RecordSchema& schema, const QList<Field>& fields,
                         const QColor& captionColour);

// Keeps a short field (a code, a date) wide enough to show that many characters.
void showWhole(QWidget* field, int characters);

// The instructions section's content: the captioned edit of the field
// "Disposizioni" with its highlight, and the decorative picture at its right.
QLineEdit* instructions(QWidget* section, const RecordSchema& schema, const QPixmap& picture);

// One column of the slot grid: an orange heading over the twelve edits
// "txt" + field + "01" .. "12", each as long as the record field allows.
// Described as a Field is:
//   SlotColumn("Inizio", "shpDalle", "lblCampo006", "DALLE ORE").spokenAs("dalle ore").asTimes()
struct SlotColumn {
    SlotColumn(const QString& fieldName, const QString& barName, const QString& captionName,
               const QString& headingText);
    // Each sets members below and returns the column, for the next.
    SlotColumn& spokenAs(const QString& cellName);
    SlotColumn& asTimes();  // the start or the end time of the slots: kTimeWidth pixels wide, centred
    SlotColumn& wideFor(int characters);
    SlotColumn& headingIn(int points);
    SlotColumn& coloured(const QColor& headingAndText);
    SlotColumn& withImports(const QString& buttonName, const QString& hint, const QString& spokenName);

    QString field;                  // Inizio, Fine, Attivita, Lun, ...
    QString bar, caption, heading;  // the heading: its bar, label and text
    QString spoken;                 // a cell's name for a screen reader: "Fascia N, " + spoken
    int fixedWidth = 0;             // pixels; 0: the column takes a share of what is left
    int minChars = 0;               // the edits are wide enough for a text of this many characters
    bool centred = false;
    int headingPoints = 10;
    QColor colour;         // heading and text, when not the usual navy heading and black text
    QString importButton;  // a small button after each edit, importButton + "01" .. "12"
    QString importHint;
    QString importSpoken;  // a button's name for a screen reader: importSpoken + ", fascia N"
};
// The columns stand kColumnSpacing pixels apart.
constexpr int kTimeWidth = 90;
constexpr int kColumnSpacing = 6;
// The headings in row 0, slot k in row k. Returns the edits slot by slot,
// left to right: the keyboard order.
QList<QWidget*> slotGrid(QWidget* parent, QGridLayout* grid, const RecordSchema& schema,
                         const QList<SlotColumn>& columns, StatusHints& hints);
// The same grid ("panGriglia") when it is wider than the panel: its first
// `frozen` columns stay in place, the others scroll sideways ("scrGriglia"),
// and an edit that takes the focus scrolls whole into view. `order` gets the
// edits in keyboard order.
QWidget* scrollingSlotGrid(QWidget* parent, const RecordSchema& schema, const QList<SlotColumn>& columns, int frozen,
                           StatusHints& hints, QList<QWidget*>& order);

// The notes: the edit "txtAnnotazioni" and its caption "Annotazioni:" on an
// orange bar, to be laid at the edit's left.
struct Notes {
    QWidget* bar;
    QLineEdit* edit;
};
Notes notes(QWidget* parent, const RecordSchema& schema, const QString& barName, const QString& captionName);

// The hidden label lblFile of a shift editor, where the year menu writes the
// path of the year's register.
QLabel* registerLabel(QWidget* form);

// The hidden labels lblFile01..03 and lblDesc01..03 that hold a record's attachments.
void attachmentLabels(QWidget* form);

// The name of a shift table, required by the shift editors: false, after
// the warning and with the focus on the edit, when it is blank.
bool requireName(QLineEdit* txtNome);
// Any other required field of an editor: false, after the warning and with
// the focus on the edit, when it is blank.
bool require(QLineEdit* field, const QString& warning);

// A small image button beside a field (imports), its hint on the status line
// and its tooltip. `spoken`, when given, is its name for a screen reader
// where the hint does not tell it from another; the hint then describes it.
QToolButton* importButton(QWidget* parent, const QString& name, const QString& hint, StatusHints& hints,
                          const QString& spoken = QString());

// Shows the whole text of an edit that is too narrow for it, in a tooltip,
// under the pointer and when the keyboard brings the focus in.
void wholeTextTip(QLineEdit* edit);
}
