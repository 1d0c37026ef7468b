/*
 * Shows the rows of a TestTable to Qt views and keeps a view's current row and the table's cursor
 * together. Reads go straight to the table, with the column as a position in
 * TestQuestionRow::fields(), so no row is cached here. The table's signals become the model's
 * reset and dataChanged notices. Edits take the other way, through the table's cursor. The cursor
 * and a selection follow each other only after attach.
 */
#include "test_question_model.h"

#include <QItemSelectionModel>

TestQuestionModel::TestQuestionModel(TestTable &table, QObject *parent)
    : QAbstractTableModel(parent), table_(table)
{
    // Qt wants the begin call before the rows change and the end call after, so the two signals
    // must stay a pair around each reset.
    connect(&table_, &MemoryTableSignals::aboutToReset, this, &TestQuestionModel::beginResetModel);
    connect(&table_, &MemoryTableSignals::resetDone, this, &TestQuestionModel::endResetModel);
    // The signal names only the row, so the whole width is announced, columns 0 to 13 for the 14
    // fields.
    connect(&table_, &MemoryTableSignals::rowChanged, this, [this](int row) {
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(&table_, &MemoryTableSignals::currentChanged, this, &TestQuestionModel::followTable);
}

int TestQuestionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : table_.rowCount();
}

int TestQuestionModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(TestQuestionRow::fields().size());
}

QVariant TestQuestionModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return TestQuestionRow::fields().at(std::size_t(index.column())).get(table_.at(index.row()));
}

QVariant TestQuestionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
    {
        const QString &field = TestQuestionRow::fields().at(std::size_t(section)).name;
        return captions_.value(field, field);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TestQuestionModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.row() < rowCount() && editable_ && editable_(table_.at(index.row()), index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TestQuestionModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // Records count from 1 and model rows from 0, so row 0 is record 1. The cursor must move
    // first, because edit, setValue and post name no row.
    table_.setRecNo(index.row() + 1);
    table_.edit();
    table_.setValue(TestQuestionRow::fields().at(std::size_t(index.column())).name, value);
    table_.post();
    return true;
}

int TestQuestionModel::columnOf(QStringView fieldName)
{
    const auto &list = TestQuestionRow::fields();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (fieldName.compare(list[i].name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void TestQuestionModel::attach(QItemSelectionModel *selection)
{
    selection_ = selection;
    connect(selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // The comparison stops the echo when the selection moved because the table's
                // cursor did.
                if (current.isValid() && current.row() + 1 != table_.recNo())
                    table_.setRecNo(current.row() + 1);
            });
    // Brings the selection to the cursor at once: record 3 selects row 2, while a record number of
    // 0 gives -1, which followTable ignores.
    followTable(table_.recNo() - 1);
}

void TestQuestionModel::followTable(int row)
{
    if (!selection_ || !selection_->model() || row < 0 || row >= rowCount() || selection_->currentIndex().row() == row)
        return;
    // Keeps the user's column; without a current index it is -1, and column 0 is taken.
    const int column = std::max(selection_->currentIndex().column(), 0);
    // The grid may show this model through a proxy of the same rows.
    const QAbstractItemModel *shown = selection_->model();
    selection_->setCurrentIndex(shown->index(row, column), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
