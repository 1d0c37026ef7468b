#pragma once
// A read-only table model over a result set, with the columns a grid declares. Cells take the
// column's style; rows and columns follow the result set's order.

#include "grid_column.h"
#include "data/database.h"

#include <QAbstractTableModel>

#include <vector>

class QTableView;

class ResultSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ResultSetModel(std::vector<GridColumn> columns, QObject *parent = nullptr);

    void setResultSet(ResultSet rows);
    const ResultSet &resultSet() const { return rows_; }
    const std::vector<GridColumn> &columns() const { return columns_; }
    int columnOf(QStringView name) const; // by column name; -1 when absent

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Widths and visibility of the declared columns on a view of this model.
    void applyLayout(QTableView *view) const;
    void setColumnVisible(QTableView *view, QStringView name, bool visible);

private:
    std::vector<GridColumn> columns_;
    ResultSet rows_;
};

// How a value of a result set reads in a grid cell.
QString displayText(const QVariant &value);
