#pragma once
// The running test: who takes it and under which settings, its discipline and its questions in
// the order drawn, with the student's answers. Owned by whoever runs the test; the question
// list's selection is the focused question.

#include "records.h"
#include "test_question.h"

#include <QObject>

#include <vector>

// What a draw or a resume produces: the discipline's record and the questions in test order.
struct DrawnTest
{
    DisciplineRecord discipline;
    std::vector<TestQuestion> questions;
};

// Seconds per question times the number of questions of the template; 0 means no limit.
qint32 timeLimitSeconds(const DisciplineRecord &discipline);
// Whether the clock can count to that: an untimed discipline (timer_vop 0 or less), or a product
// that is not negative and fits in 32 bits.
bool timeLimitSound(const DisciplineRecord &discipline);

class TestRun : public QObject
{
    Q_OBJECT
public:
    explicit TestRun(DrawnTest test, SignedInStudent taker = {}, WorkSettings settings = {}, QObject *parent = nullptr);

    const SignedInStudent &taker() const { return taker_; }
    const WorkSettings &settings() const { return settings_; }
    const DisciplineRecord &discipline() const { return discipline_; }
    const std::vector<TestQuestion> &questions() const { return questions_; }
    int count() const { return int(questions_.size()); }
    const TestQuestion &at(int row) const { return questions_.at(std::size_t(row)); }
    qint32 limitSeconds() const { return timeLimitSeconds(discipline_); }
    int unansweredCount() const;

    // The student's answer to the question at row; answerChanged when it differs.
    void setAnswer(int row, const QString &answer);
    // The question's document, fetched, kept in memory for the rest of the test.
    void keepDocument(int row, QByteArray document);

Q_SIGNALS:
    void answerChanged(int row);

private:
    SignedInStudent taker_;
    WorkSettings settings_;
    DisciplineRecord discipline_;
    std::vector<TestQuestion> questions_;
};
