#pragma once
// Columns as wide as what they show: a cut date or teacher's name is a question the student
// cannot ask anyone in an exam room.

class QAbstractItemView;
class QHeaderView;

// Widens a shown column to its widest cell and the longest word of its caption (the caption
// wraps), never narrower than it is and never wider than limit. Returns the width it has.
int fitColumnToContent(QAbstractItemView *view, QHeaderView *header, int column, int limit = 420);

// fitColumnToContent for every shown column but keep (left at its width); returns the width of
// them all, with the row header and the frame, as the view would need to show them without
// scrolling.
int fitShownColumns(QAbstractItemView *view, QHeaderView *header, QHeaderView *rowHeader = nullptr, int keep = -1);
