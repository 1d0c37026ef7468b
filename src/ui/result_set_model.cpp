#include "result_set_model.h"

#include "records/number_text.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QTableView>

ResultSetModel::ResultSetModel(std::vector<GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), columns_(std::move(columns))
{
}

void ResultSetModel::setResultSet(ResultSet rows)
{
    // The swap must happen between these two calls, so that views drop their old indexes and read
    // the row count again.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int ResultSetModel::columnOf(QStringView name) const
{
    return columnIndexOf(columns_, name);
}

int ResultSetModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children; answering with the full count for a valid parent would describe a
    // table inside every cell.
    return parent.isValid() ? 0 : rows_.rowCount();
}

int ResultSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ResultSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= columnCount())
        return {};
    const GridColumn &c = columns_[std::size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        // Looked up by field name, so the order of fields in the result set need not match the
        // order of columns.
        return displayText(rows_.value(index.row(), c.field));
    case Qt::TextAlignmentRole:
        return c.centred ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        // No base font is given, so a bold style sets only the weight and Qt's standard delegate
        // takes the rest from the view.
        return styleRole(c.style, role);
    }
}

QVariant ResultSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) // the indicator column carries no numbers
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    if (section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return shownCaption(columns_[std::size_t(section)]);
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter | Qt::TextWordWrap);
    return {};
}

void ResultSetModel::applyLayout(QTableView *view) const
{
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        // A view without the model has no sections yet, and these calls would then have no effect.
        view->setColumnWidth(int(i), columns_[i].width);
        view->setColumnHidden(int(i), !columns_[i].visible);
    }
}

void ResultSetModel::setColumnVisible(QTableView *view, QStringView name, bool visible)
{
    const int column = columnOf(name);
    if (column < 0)
        return;
    // Recorded in the column as well as on the view, so a later applyLayout keeps the choice. An
    // unknown name changes nothing.
    columns_[std::size_t(column)].visible = visible;
    view->setColumnHidden(column, !visible);
}

QString displayText(const QVariant &value)
{
    // Tested first because a null number would otherwise convert to 0 and read like a real value.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
        return decimalText(value.toDouble());
    case QMetaType::QDateTime:
        // The pattern is fixed whatever the locale: 5 March 2024, 9:07 reads "05.03.2024
        // 09:07:00". A plain date without a time takes the default branch instead.
        return QLocale().toString(value.toDateTime(), QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    default:
        return value.toString();
    }
}
