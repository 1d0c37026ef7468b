#pragma once
// The chooser's grid: the eligibility rows, grouped under their status text when a language
// is known. Rows are coloured by status; only data rows of status 0 may take the focus.

#include "data/database.h"
#include "ui/grid_column.h"

#include <QAbstractItemModel>

#include <vector>

class DisciplineModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    static constexpr int CanFocusRole = Qt::UserRole + 1;
    static constexpr int RowRole = Qt::UserRole + 2; // the data row's index in the result set

    explicit DisciplineModel(QObject *parent = nullptr);

    // groupField: the status column to group by, empty for a flat list. Groups keep the order of
    // its texts; a group reads them as they are (Russian, the batch's words) or, translated, from
    // the status code.
    void setRows(ResultSet rows, const QString &groupField, bool translated = false);
    const ResultSet &rows() const { return rows_; }
    const std::vector<GridColumn> &columns() const { return columns_; }
    int columnOf(QStringView name) const;
    bool grouped() const { return !groups_.empty(); }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The result-set row of a data index, -1 for a group row.
    int dataRow(const QModelIndex &index) const;

private:
    struct Group
    {
        QString text;
        std::vector<int> rows;
    };
    QString groupText(const Group &group) const;
    std::vector<GridColumn> columns_;
    ResultSet rows_;
    std::vector<Group> groups_; // empty when flat
    bool translated_ = false;
};

// The style of a discipline row by its status.
CellStyle statusStyle(qint64 checkStatus);
