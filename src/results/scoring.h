#pragma once
// Judging a finished test: each answer against its key, the counters, the percentages and
// the per-question detail document.

#include "records/test_question.h"

#include <QByteArray>

#include <vector>

// The error count of a multiple-choice answer V against its key K (0 right, 1 half right).
int errorCount(const QString &key, const QString &answer);

enum class Verdict { Right, HalfRight, Wrong, NotJudged };
// Single choice and typed: exact text; multiple choice: by the error count; any other kind is
// never right.
Verdict judge(QuestionKind kind, const QString &key, const QString &answer);

struct Score
{
    int kv = 0;              // questions
    qint64 kpHundredths = 0; // right answers, in hundredths
    qint64 sb = 0;           // points of all questions
    qint64 nbHundredths = 0; // points earned, in hundredths
    double procentVop = 0;   // whole percent by questions
    double procentBall = 0;  // whole percent by points
};

Score scoreTest(const std::vector<TestQuestion> &questions);
// round(h / (d * 100) * 100) with exact halves up; 0 when d is 0.
int roundedPercent(qint64 hundredths, qint64 d);

// The detail document: UTF-8, root RES, one VOPROS per question with its ten attributes, CR LF.
QByteArray detailDocument(const std::vector<TestQuestion> &questions);
