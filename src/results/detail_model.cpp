/*
 * Turns a saved detail document into grid rows and colours the student's answers. detailRows reads
 * the XML into a ResultSet, fill and clear hand that to the base model, and data steps in only for
 * the look of the VashOtv cell. The verdict is worked out from the row's own texts at each
 * request, so no colour is stored.
 */
#include "detail_model.h"

#include "data/xml_attributes.h"
#include "grading_scale.h"
#include "results_columns.h"
#include "scoring.h"

#include <QXmlStreamReader>

ResultSet detailRows(const QVariant &detailres)
{
    const QStringList columns{QStringLiteral("uid_vop"), QStringLiteral("rowid"),    QStringLiteral("idvop"),
                              QStringLiteral("Tema"),    QStringLiteral("VashOtv"),  QStringLiteral("PravOtv"),
                              QStringLiteral("Ball"),    QStringLiteral("typeshab"), QStringLiteral("zakotk")};
    std::vector<std::vector<QVariant>> rows;
    if (detailres.isNull())
        return ResultSet(columns, std::vector<QVariant>{});
    QXmlStreamReader xml;
    setXmlSource(xml, detailres);
    // The first element is the root and each element directly under it is a row; element names are
    // not checked.
    if (xml.readNextStartElement()) {
        while (xml.readNextStartElement()) {
            const QXmlStreamAttributes a = xml.attributes();
            bool rowOk = false, idOk = false;
            const int rowid = attributeIgnoringCase(a, u"rowid").toInt(&rowOk);
            const int idvop = attributeIgnoringCase(a, u"idvop").toInt(&idOk);
            // Rows already read are kept: rowids 1, 2, x, 4 give two rows.
            if (!rowOk || !idOk)
                break;
            rows.push_back({attributeIgnoringCase(a, u"uid_vop"), rowid, idvop, attributeIgnoringCase(a, u"tema"),
                            attributeIgnoringCase(a, u"VashOtv"), attributeIgnoringCase(a, u"PravOtv"),
                            attributeIgnoringCase(a, u"Ball"), attributeIgnoringCase(a, u"typeshab"),
                            attributeIgnoringCase(a, u"zakotk")});
            // Moves to the end of this row's element. Without it the next read would meet that end
            // tag, return false and finish the loop after one row.
            xml.skipCurrentElement();
        }
    }
    // An error after some rows does not discard them: a document cut off after five rows still
    // shows five.
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError && rows.empty())
        return ResultSet(columns, std::vector<QVariant>{});
    return ResultSet(columns, std::move(rows));
}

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
