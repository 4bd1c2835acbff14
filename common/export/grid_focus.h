#pragma once

class QAbstractItemView;

namespace GridFocus {
// Tab and Shift+Tab leave the grid for the controls before and after it, as
// from any other control, also from a cell being typed into (which keeps
// what was typed); Ctrl+Tab and Ctrl+Shift+Tab do the same. The arrow keys
// move between the cells.
void tabLeaves(QAbstractItemView* grid);
}
