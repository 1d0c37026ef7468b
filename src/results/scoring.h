#pragma once
// Judging a finished test: each answer against its key, the counters, the percentages and
// the per-question detail document.

#include "records/test_tables.h"

#include <QByteArray>

// The error count of a multiple-choice answer V against its key K (0 right, 1 half right).
int errorCount(const QString &key, const QString &answer);

enum class Verdict { Right, HalfRight, Wrong, NotJudged };
// 100 and 200: exact text; 300: by the error count; any other template is never right.
Verdict judge(int typeshab, const QString &key, const QString &answer);

struct Score
{
    int kv = 0;               // questions
    qint64 kpHundredths = 0;  // right answers, in hundredths
    qint64 sb = 0;            // points of all questions
    qint64 nbHundredths = 0;  // points earned, in hundredths
    double procentVop = 0;    // whole percent by questions
    double procentBall = 0;   // whole percent by points
};

// Counts every row of the test table (closed or filtered rows included).
Score scoreTest(const TestTable &test);
// round(h / (d * 100) * 100) with exact halves up; 0 when d is 0.
int roundedPercent(qint64 hundredths, qint64 d);

// The detail document: UTF-8, root RES, one VOPROS per row with its ten attributes, CR LF.
QByteArray detailDocument(const TestTable &test);
