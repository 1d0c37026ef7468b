/*
 * Restyles two columns and the headers on top of the source model's data, passing through whatever
 * it does not override.
 */
#include "question_grid_model.h"

#include "ui/cell_style.h"

QVariant QuestionGridModel::data(const QModelIndex &index, int role) const
{
    if (index.column() == rowIdColumn) {
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignCenter);
        if (role == Qt::FontRole || role == Qt::BackgroundRole || role == Qt::ForegroundRole)
            return styleRole(CellStyle::RowID, role);
    }
    // Only colours and font depend on the answer; the text and other roles still come from the
    // source model.
    if (index.column() == answerColumn && (role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::FontRole)) {
        // Asked anew at each call, so the style needs no state of its own: an empty text gives
        // Error, "2" gives RowID.
        const bool answered = !QIdentityProxyModel::data(index, Qt::DisplayRole).toString().isEmpty();
        return styleRole(answered ? CellStyle::RowID : CellStyle::Error, role);
    }
    return QIdentityProxyModel::data(index, role);
}

QVariant QuestionGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter);
    return QIdentityProxyModel::headerData(section, orientation, role);
}
