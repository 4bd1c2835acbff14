#pragma once
#include "common/lists/list_line.h"
#include "common/lists/list_order.h"
#include "common/records/record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>

class QWidget;

// The search of the list windows (finders, pickers, the expiring-contracts
// list) without any window: what a list shows, in what order, and which
// records a chosen line stands for. The windows are descriptions of it; the
// line and the criteria are in list_line.h, the list order in list_order.h.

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

// The lines of the listed records, in the list order. criterionTexts: one
// per criterion of the description (ignored for a list without criteria). On
// a failure part way it throws ArchiveError, `lines` holding, sorted, what
// was listed before; an archive whose lines a list could not hold throws it
// before anything is read. A missing archive is created empty.
void search(const ListDescription& description, const QStringList& criterionTexts, QStringList& lines);
QStringList search(const ListDescription& description, const QStringList& criterionTexts);

// Calls apply for every record whose line, trimmed, equals the chosen line,
// trimmed, in file order. Throws ArchiveError; what was applied stays.
void forEachEqual(const ListDescription& description, const QString& chosen,
                  const std::function<void(const Record&, qint64 number)>& apply);
}
