#pragma once
#include "common/record.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <limits>

class QWidget;

// The search of the list windows (finders, pickers, the expiring-contracts
// list) without any window: what a list shows, in what order, and which
// records a chosen line stands for. The windows are descriptions of it.

// One part of a result line: a fixed label, then a field.
struct LinePart {
    QString label;       // put before the field as it stands
    QStringList fields;  // each trimmed, joined by one blank
    int width = 0;       // padded with blanks or cut to this width; 0: at full length
};

// A criterion of the criteria panel, in layout order (left, right, row by row).
// Its edit is "txt" + field and its highlight "eff" + field.
struct ListCriterion {
    QString label;    // lblCampoNN
    QString caption;  // the label's text
    QString field;    // the record field compared
};

// What a double-click does for one mode token: the record chosen and its
// 1-based number in the archive, applied to the window that opened the list.
// Called once for every record whose line equals the chosen one, in file order.
struct ListTarget {
    using Apply = std::function<void(QWidget* owner, const Record& record, qint64 number)>;
    QString token;
    Apply apply;
};

struct ListDescription {
    QString kind;     // the windows of one kind share the remembered find text
    QString caption;  // window title
    const RecordSchema* schema = nullptr;
    std::function<QString()> archivePath;  // asked at every search and double-click
    // None: the results panel alone, filled when shown, without search,
    // count, wait text or mode token.
    QList<ListCriterion> criteria;
    QList<LinePart> line;
    // Lists without criteria: whether a record is listed. Asked on several
    // threads at once, each with its own record.
    std::function<bool(const Record&)> filter;
    QString printTitle;
    // The printed list: the report layer's, handed down by the description.
    std::function<bool(QWidget* parent, const QString& title, const QStringList& lines)> printList;
    QList<ListTarget> targets;  // by the trimmed token; an empty token for a list without one
    // The lines that the list shows at the most (its items' positions are
    // ints of pixels); the list window sets it from its items' height.
    qint64 mostLines = std::numeric_limits<int>::max();
};

namespace ListSearch {

// The first n characters of a text, or the whole text when it is shorter.
QString leftStr(const QString& text, int n);
// Filled with blanks to the width, or cut to it.
QString padded(const QString& text, int width);
// Only the letters A to Z change case.
QString lowerAZ(const QString& text);

// A line layout bound to a record type.
class LineLayout {
public:
    LineLayout(const RecordSchema& schema, const QList<LinePart>& parts);
    QString build(const Record& record) const;
    QString build(const char* record) const;  // the record's bytes
    // Labels and padded widths: the characters of the shortest line.
    int fixedLength() const { return fixedLength_; }

private:
    struct Field {
        int offset;
        int capacity;
    };
    struct Part {
        QString label;
        QVector<Field> fields;
        int width;
    };
    QVector<Part> parts_;
    int fixedLength_ = 0;  // labels and padded widths
};

// The filled criteria of a search, bound to a record type.
class Criteria {
public:
    // texts: one per criterion of the description, as typed.
    Criteria(const RecordSchema& schema, const QList<ListCriterion>& criteria, const QStringList& texts);
    int filled() const { return int(filled_.size()); }
    // How many filled criteria occur in their fields.
    int occurring(const Record& record) const;
    int occurring(const char* record) const;  // the record's bytes

private:
    struct Filled {
        int offset;
        int capacity;
        QString key;  // as typed, lower-cased A to Z
    };
    QVector<Filled> filled_;
};

// The list order: character codes, the letters a to z taken as capitals; a
// line that begins a longer one comes first.
bool lineLess(const QString& a, const QString& b);
void sortLines(QStringList& lines);

// Find next in a list. key: the find text lower-cased A to Z; current: the
// selected row, -1 for none. Returns the row to select: the match, or, when
// nothing matches, the current row (the first row when none was selected).
// -1 only for an empty list.
int findNext(const QStringList& lines, int current, const QString& key, const QString& lastKey);

// The lines of the listed records, sorted. criterionTexts: one per criterion
// of the description (ignored for a list without criteria). On a failure part
// way it throws ArchiveError, `lines` holding, sorted, what was listed before;
// an archive whose lines a list could not hold throws it before anything is read.
// A missing archive is created empty.
void search(const ListDescription& description, const QStringList& criterionTexts, QStringList& lines);
QStringList search(const ListDescription& description, const QStringList& criterionTexts);

// Calls apply for every record whose line, trimmed, equals the chosen line,
// trimmed, in file order. Throws ArchiveError; what was applied stays.
void forEachEqual(const ListDescription& description, const QString& chosen,
                  const std::function<void(const Record&, qint64 number)>& apply);
}
