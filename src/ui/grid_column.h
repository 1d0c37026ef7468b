#pragma once
// A grid column bound to a result-set field.

#include "cell_style.h"

#include <QString>

struct GridColumn
{
    QString name;    // the column's own name, e.g. "oView_TempRes_sb"
    QString field;   // the result-set field it shows
    QString caption; // header text; empty for none
    int width = 60;  // pixels
    bool visible = true;
    bool centred = false;
    CellStyle style = CellStyle::TreeBack;
};
