#pragma once
// The columns of the results list historyGrid and of the detail grid detailGrid.

#include "ui/grid_column.h"

#include <vector>

std::vector<GridColumn> historyColumns();
std::vector<GridColumn> detailColumns();

// The measure columns of the results list, by points and by questions.
const QStringList &pointColumns();
const QStringList &questionColumns();
