#pragma once
#include "common/controls/status_hints.h"
#include "common/editor/record_cycle.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The frame that the archive editors share: the centred panel, the bar of
// image buttons in white groups (the browse arrows with the record number
// among them), the field area and its sections, the status line and its
// hints. An editor describes its tools by role; the frame gives each its
// picture and hint, wires the record cycle's tools and Exit, and runs the
// editor's own action for the others.
class EditorChrome {
public:
    struct Tool {
        enum Role {
            New,
            Duplicate,
            Save,
            Find,
            Attach,
            Preview,
            Print,
            Export,
            Expiring,
            Help,
            Exit,
            First,
            Previous,
            Next,
            Last
        };
        Role role;
        QString name;                       // the window's own name: btnNuovo, cmdNuovo, ...
        std::function<void()> action = {};  // none for the record cycle's tools and Exit
        QString caption = {};               // a wide button shows this word beside its picture
    };
    struct Group {
        QString name;  // the white background: shpPulsanti, shpRecord, ...
        QList<Tool> tools;
        bool stretch = false;  // takes the width that the other groups leave
    };
    // The browse group: the four arrows, the record number between the second
    // and the third.
    static Group arrows(const QString& name = QStringLiteral("shpRecord"));
    // The button bar shpPulsanti of the shift and timetable editors: btnNuovo,
    // btnDuplica, btnSalva, then the editor's own tools, then btnEsci.
    static Group buttonBar(const QList<Tool>& own);

    // Lays the panel panContainer centred in the form; content goes into layout().
    // A panel with a widest width grows up to it on a wider screen (the weekly
    // grid shows more days there) and keeps panelWidth on a small one.
    EditorChrome(QWidget* form, int panelWidth, int widestWidth = 0);

    QWidget* panel() const { return panel_; }
    QVBoxLayout* layout() const { return layout_; }
    QLabel* lblPosizione() const { return lblPosizione_; }
    QLabel* panInfo() const { return panInfo_; }
    StatusHints& hints() { return hints_; }

    // The groups of tools, left to right, in one row.
    void addToolBar(const QList<Group>& groups);
    // The white field area shpCampi under the bar, and its sections (a
    // gradient from dark blue to white), one under the other or side by side.
    // The mouse over any of them clears the status line.
    QWidget* addFieldArea(Qt::Orientation sections = Qt::Vertical);
    QWidget* addSection(const QString& name);
    // A white section cut into blocks, each under a blue bar that carries a
    // small picture. Returns the blocks, for their fields; the mouse over the
    // section, its bars or its blocks clears the status line.
    struct Block {
        QString barName;
        QString pictureName;
        QPixmap picture;
    };
    QList<QWidget*> addBlockSection(const QString& name, const QList<Block>& blocks);

    // The blue status line at the bottom, with its design text. It stays in
    // view under the page when a small screen scrolls the page.
    void addStatusLine(const QString& designText);

    // Tab runs through the tools in reading order, then through the fields in
    // this order, each field followed by the buttons beside it.
    void tabOrder(const QList<QWidget*>& fields);

    QToolButton* tool(const QString& name) const;

    // The form's record cycle, on lblPosizione, owned by the form: wires the
    // cycle's tools and a new record at every showing of the form.
    RecordCycle* addCycle(const RecordCycle::Description& description);

    // A caption label over its edit, the label as the edit's caption
    // (Look::setCaption).
    static QLabel* caption(QWidget* parent, const QString& name, const QString& text, QWidget* buddy,
                           const QColor& colour = Qt::white);
    // An edit of the editors: bold Verdana 12, its typing limit the field's
    // capacity (KeyHandler::InputRule). The limit holds for what the user
    // enters: a longer text that the program writes shows whole.
    static QLineEdit* edit(QWidget* parent, const QString& name, int maxLength,
                           Qt::Alignment alignment = Qt::AlignLeft);
    // A combo edit: an edit as above that also offers a list, and takes any
    // text typed, in the list or not. No item is selected at first.
    static QComboBox* combo(QWidget* parent, const QString& name, int maxLength, const QStringList& items);

private:
    void connectCycle(RecordCycle& cycle);
    QLabel* createRecordNumber(QWidget* box);
    QToolButton* createTool(QWidget* box, const Tool& t);

    QWidget* form_;
    QLabel* panInfo_;     // placed by addStatusLine
    QWidget* statusRow_;  // under the scrolling page
    int panelWidth_;
    int widestWidth_;
    QLabel* lblPosizione_ = nullptr;
    QWidget* fieldArea_ = nullptr;
    StatusHints hints_;
    QWidget* panel_;
    QVBoxLayout* layout_;
    QHash<int, QToolButton*> byRole_;
    QList<QWidget*> tools_;  // in reading order
};
