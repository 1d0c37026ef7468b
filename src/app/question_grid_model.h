#pragma once
// The look of the question grid over the test table: the number column centred and bold, the
// answer cell red while unanswered and bold once answered, no numbers in the row indicator.

#include <QIdentityProxyModel>

class QuestionGridModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int rowIdColumn = 0;
    int answerColumn = -1;
};
