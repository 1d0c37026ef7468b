#include "detail_model.h"

#include "detail_document.h"
#include "grading_scale.h"
#include "results_columns.h"
#include "scoring.h"

DetailModel::DetailModel(QObject *parent) : ResultSetModel(detailColumns(), parent) {}

void DetailModel::fill(const QVariant &detailres)
{
    setResultSet(detailRows(detailres));
}

void DetailModel::clear()
{
    setResultSet(detailRows(QVariant()));
}

QVariant DetailModel::data(const QModelIndex &index, int role) const
{
    const bool colourRole = role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::FontRole;
    if (!colourRole || !index.isValid() || columns()[std::size_t(index.column())].field != u"VashOtv")
        return ResultSetModel::data(index, role);
    const ResultSet &rows = resultSet();
    bool numeric = false;
    const int typeshab = rows.text(index.row(), u"typeshab").toInt(&numeric);
    // A typeshab that is not a number becomes 0, which matches no named QuestionKind.
    switch (judge(QuestionKind(numeric ? typeshab : 0), rows.text(index.row(), u"PravOtv"),
                  rows.text(index.row(), u"VashOtv"))) {
    case Verdict::Right:
        return styleRole(CellStyle::TreeSelection, role);
    case Verdict::HalfRight:
        return styleRole(CellStyle::SelectedDoc, role);
    case Verdict::Wrong:
        return styleRole(CellStyle::Error, role);
    case Verdict::NotJudged:
        // Leaves the cell to the base model's own look.
        break;
    }
    return ResultSetModel::data(index, role);
}
