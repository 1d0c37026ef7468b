#pragma once
// The columns of the results list oView_TempRes and of the detail grid oViewDetail.

#include "ui/grid_column.h"

#include <vector>

std::vector<GridColumn> tempResColumns();
std::vector<GridColumn> detailColumns();

// The measure columns of the results list, by points and by questions.
const QStringList &ballColumns();
const QStringList &vopColumns();
