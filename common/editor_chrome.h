#pragma once
#include "common/status_hints.h"
#include <QIcon>
#include <QList>
#include <QString>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class QWidget;
class RecordCycle;

// The frame that the archive editors share: the centred panel, the button
// bar, the record box with its arrows, the status line and its hints.
class EditorChrome {
public:
    struct Tool {
        QString name;  // btnNuovo, ...
        QIcon icon;
        QString hint;
        QString caption;  // the wide buttons show a word beside the icon
    };

    // Lays the panel panContainer centred in the form; content goes into layout().
    EditorChrome(QWidget* form, int panelWidth);

    QWidget* panel() const { return panel_; }
    QVBoxLayout* layout() const { return layout_; }
    QLabel* lblPosizione() const { return lblPosizione_; }
    QLabel* panInfo() const { return panInfo_; }
    StatusHints& hints() { return hints_; }

    // The bar of tools on the left and the record box on the right.
    void addToolBar(const QList<Tool>& tools);
    // The white field area shpCampi under the bar, and its sections (a
    // gradient from dark blue to white), one under the other. The mouse over
    // any of them clears the status line.
    QWidget* addFieldArea();
    QWidget* addSection(const QString& name);

    // The blue status line at the bottom, with its design text.
    void addStatusLine(const QString& designText);

    QToolButton* tool(const QString& name) const;

    // Wires the form to the cycle: the tools and arrows it has, a new record
    // at every showing, and the main menu back when it closes.
    void connectCycle(RecordCycle& cycle);

    // A caption label over its edit, the label as the edit's buddy.
    static QLabel* caption(QWidget* parent, const QString& name, const QString& text, QWidget* buddy);
    // An edit of the editors: bold Verdana 12, its maximum length the field's capacity.
    static QLineEdit* edit(QWidget* parent, const QString& name, int maxLength, bool centred = false);
    // The standard arrows and tools.
    static QList<Tool> standardTools(const QStringList& names);

private:
    QWidget* form_;
    QLabel* panInfo_;  // placed by addStatusLine
    QLabel* lblPosizione_ = nullptr;
    QWidget* fieldArea_ = nullptr;
    StatusHints hints_;
    QWidget* panel_;
    QVBoxLayout* layout_;
};
