#pragma once
// The grid styles of the client, for models to hand out through their roles.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QVariant>

enum class CellStyle {
    TreeBack,      // grid background and content: white
    TreeSelection, // selected rows; an answer shown correct: #D6E38A, black
    RowID,         // number column; an answered cell: white, bold black
    Header,        // headers: #F8F8F8, bold black
    Error,         // unanswered or wrong; disciplines that cannot be taken: #FEEBE7
    SelectedDoc,   // an answer half right: #D3EDFE
    Back,          // disciplines of another date: #FAEECB
    Error1,        // card rows in error: white, bold #C40000
};

QColor styleBackground(CellStyle style);
QColor styleForeground(CellStyle style); // invalid: the default text colour
bool styleBold(CellStyle style);

// The value of a model role for a cell in this style: Qt::BackgroundRole, Qt::ForegroundRole
// or Qt::FontRole (relative to base); an empty QVariant for any other role.
QVariant styleRole(CellStyle style, int role, const QFont &base = QFont());
