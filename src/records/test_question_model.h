#pragma once
// A table model over testQuestions for the question grid. Columns are the table's fields in
// order; a grid's current index and the table's cursor follow each other once attached.

#include "test_tables.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

#include <functional>

class QItemSelectionModel;

class TestQuestionModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TestQuestionModel(TestTable &table, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Stores an edit into the table row (edit and post).
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Which cells may be typed into; none unless set.
    void setEditable(std::function<bool(const TestQuestionRow &row, int column)> editable) { editable_ = std::move(editable); }
    // The column of a field, by name ignoring case; -1 when there is none.
    static int columnOf(QStringView fieldName);
    // Header texts by field name; fields without one show their name.
    void setCaptions(QHash<QString, QString> captions) { captions_ = std::move(captions); }

    // Moves the table's cursor when the grid's current row changes, and the other way round.
    // The grid's model is this one or a proxy with the same rows.
    void attach(QItemSelectionModel *selection);

private:
    void followTable(int index);

    TestTable &table_;
    QPointer<QItemSelectionModel> selection_;
    QHash<QString, QString> captions_;
    std::function<bool(const TestQuestionRow &, int)> editable_;
};
