#pragma once
// A table model over oVT_TempTest for the question grid. Columns are the table's fields in
// order; a grid's current index and the table's cursor follow each other once attached.

#include "temp_tables.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

class QItemSelectionModel;

class TempTestModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TempTestModel(TVT_TempTest &table, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    int columnOf(QStringView fieldName) const;
    // Header texts by field name; fields without one show their name.
    void setCaptions(QHash<QString, QString> captions) { captions_ = std::move(captions); }

    // Moves the table's cursor when the grid's current row changes, and the other way round.
    // The grid's model is this one or a proxy with the same rows.
    void attach(QItemSelectionModel *selection);

private:
    void followTable(int index);

    TVT_TempTest &table_;
    QPointer<QItemSelectionModel> selection_;
    QHash<QString, QString> captions_;
};
