#pragma once
// Rows of the four in-memory tables of a test. Texts are bounded as the tables declare them
// (Tema and VashOtv 500 characters, the other texts 50); the fillers keep to those bounds.

#include "memory_table.h"

#include <QByteArray>
#include <QString>

// testQuestions: one row per question of the running test, in the order drawn.
struct TestQuestionRow
{
    qint32 rowid = 0;        // question number in the test, from 1
    QString uid_vop;
    qint32 idvop = 0;
    QString Tema;
    QString TypeVop;
    QString PravOtv;         // correct answer
    QString ZakOtk;
    qint32 typeshab = 0;     // 100 single choice, 200 typed, 300 multiple choice
    qint32 Ball = 0;
    QByteArray PDFStream;    // fetched on first view; loaded when its size equals SizePDF
    QByteArray DocumentStream; // unused
    qint32 kolotv = 0;
    QString VashOtv;         // the student's answer
    qint64 SizePDF = 0;      // bytes of the question's document in the database

    static const std::vector<TableField<TestQuestionRow>> &fields();
};

// candidates: candidate questions of the chosen bank, in bank order.
struct CandidateRow
{
    QString uid_vop;
    qint32 idvop = 0;
    QString Tema;
    QString TypeVop, PravOtv, ZakOtk;
    qint32 typeshab = 0;
    qint32 Ball = 0;
    bool DeletedTema = false;
    bool SelectedVop = false; // drawn into the test
    qint32 SizePDF = 0;

    static const std::vector<TableField<CandidateRow>> &fields();
};

// Quotas of a draw: targets B1..B4 per point level, drawn so far SelB1..SelB4, and the
// per-level bounds CountB1..CountB4 of the selection.
struct LevelCounters
{
    qint32 B1 = 0, B2 = 0, B3 = 0, B4 = 0;
    qint32 SelB1 = 0, SelB2 = 0, SelB3 = 0, SelB4 = 0;
    qint32 CountB1 = 0, CountB2 = 0, CountB3 = 0, CountB4 = 0;
};

// subjectCounters: one row, quotas over the whole discipline.
struct SubjectCounterRow : LevelCounters
{
    static const std::vector<TableField<SubjectCounterRow>> &fields();
};

// topicCounters: one row per topic of the selection.
struct TopicCounterRow : LevelCounters
{
    QString Tema; // lower case

    static const std::vector<TableField<TopicCounterRow>> &fields();
};

using TestTable = MemoryTable<TestQuestionRow>;
using CandidateTable = MemoryTable<CandidateRow>;
using SubjectCounterTable = MemoryTable<SubjectCounterRow>;
using TopicCounterTable = MemoryTable<TopicCounterRow>;
