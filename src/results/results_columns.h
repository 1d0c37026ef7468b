#pragma once
// The columns of the results list oView_TempRes and of the detail grid oViewDetail.

#include "ui/column_spec.h"

#include <vector>

std::vector<ColumnSpec> tempResColumns();
std::vector<ColumnSpec> detailColumns();

// The measure columns of the results list, by points and by questions.
const QStringList &ballColumns();
const QStringList &vopColumns();
