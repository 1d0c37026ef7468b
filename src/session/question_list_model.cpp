#include "question_list_model.h"

#include "ui/cell_style.h"

QuestionListModel::QuestionListModel(QObject *parent) : QAbstractTableModel(parent) {}

void QuestionListModel::setTest(TestRun *test)
{
    beginResetModel();
    // Without this the former test's changes would still announce rows of the new one.
    if (test_)
        disconnect(test_, nullptr, this, nullptr);
    test_ = test;
    if (test_)
        connect(test_, &TestRun::answerChanged, this,
                [this](int row) { Q_EMIT dataChanged(index(row, AnswerColumn), index(row, AnswerColumn)); });
    endResetModel();
}

int QuestionListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !test_ ? 0 : test_->count();
}

int QuestionListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant QuestionListModel::data(const QModelIndex &index, int role) const
{
    // rowCount() is 0 without a test, so test_ is not null past this check.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TestQuestion &q = test_->at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case NumberColumn:
            return q.position;
        case TopicColumn:
            return q.topic;
        case AnswerColumn:
            return q.answer;
        default:
            return {};
        }
    case Qt::TextAlignmentRole:
        return index.column() == NumberColumn ? QVariant(Qt::AlignCenter) : QVariant();
    case Qt::FontRole:
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        if (index.column() == NumberColumn)
            return styleRole(CellStyle::RowID, role);
        // The change signal names no roles, so views ask for the colour again as well as the text
        // when an answer is filled or emptied.
        if (index.column() == AnswerColumn)
            return styleRole(q.answer.isEmpty() ? CellStyle::Error : CellStyle::RowID, role);
        return {};
    default:
        return {};
    }
}

QVariant QuestionListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NumberColumn:
        return QStringLiteral("№");
    case TopicColumn:
        return tr("Тема");
    case AnswerColumn:
        return tr("Ваш ответ");
    default:
        return {};
    }
}

Qt::ItemFlags QuestionListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Typed answers go into the answer cell of a typed question only.
    if (index.isValid() && index.row() < rowCount() && index.column() == AnswerColumn && !frozen_ &&
        test_->at(index.row()).kind == QuestionKind::Typed)
        f |= Qt::ItemIsEditable;
    return f;
}

bool QuestionListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // flags() is asked again here, so an editor still open when the answers are frozen cannot
    // write its text.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    test_->setAnswer(index.row(), value.toString());
    return true;
}
