#pragma once
// The question list of the running test: number, topic and answer, and nothing else of a
// question (keys, points, kinds and documents never reach a view). The answer cell of a typed
// question may be typed into until the time is up; it shows red while unanswered.

#include "records/test_run.h"

#include <QAbstractTableModel>
#include <QPointer>

class QuestionListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { NumberColumn, TopicColumn, AnswerColumn, ColumnCount };

    explicit QuestionListModel(QObject *parent = nullptr);

    // The test shown; nullptr for none.
    void setTest(TestRun *test);
    TestRun *test() const { return test_; }
    // Once the time is up answers stay as they were at the limit.
    void setAnswersFrozen(bool frozen) { frozen_ = frozen; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    QPointer<TestRun> test_;
    bool frozen_ = false;
};
