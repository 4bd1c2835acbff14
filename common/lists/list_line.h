#pragma once
#include "common/records/record.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// The result line of a list and the criteria of a search, both read straight
// from a record's stored fields, and the find box that goes over the lines.
// The letters A to Z match without regard to case, every other character
// exactly.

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
    // The characters of the longest line: every field at full length.
    int longestLength() const { return longestLength_; }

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
    int fixedLength_ = 0;    // labels and padded widths
    int longestLength_ = 0;  // and every field at full length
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

// Find next in a list. key: the find text lower-cased A to Z; current: the
// selected row, -1 for none. Returns the row to select: the match, or, when
// nothing matches, the current row (the first row when none was selected).
// -1 only for an empty list.
int findNext(const QStringList& lines, int current, const QString& key, const QString& lastKey);
}
