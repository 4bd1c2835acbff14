#pragma once
#include "common/lists/list_order.h"

#include <QString>
#include <QStringList>

#include <vector>

// The merge of a search's parts: each part's lines sorted by the thread that
// listed them, then merged into one list in list order.
namespace ListSearch {

// Lines with their sort keys, key i for line i, in file order until sorted.
struct KeyedLines {
    QStringList lines;
    SortKeys keys;

    void sort() { keys.sort(lines); }
};

// Merges lists sorted each by itself into one, moving their lines; of equal
// lines, those of an earlier list (earlier in the archive) come first. A long
// list is merged on several threads, each taking the lines whose first four
// letters fall in its range: the list order sorts by them first.
QStringList merge(std::vector<KeyedLines>& lists);
}
