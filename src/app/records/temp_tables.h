#pragma once
// Rows of the four in-memory tables of a test. Texts are bounded as the tables declare them
// (Tema and VashOtv 500 characters, the other texts 50); the fillers keep to those bounds.

#include "memory_table.h"

#include <QByteArray>
#include <QString>

// oVT_TempTest: one row per question of the running test, in the order drawn.
struct TTempTestRow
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

    static const std::vector<TableField<TTempTestRow>> &fields();
};

// oVT_TempDetailVib: candidate questions of the chosen bank, in bank order.
struct TTempDetailVibRow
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

    static const std::vector<TableField<TTempDetailVibRow>> &fields();
};

// Quotas of a draw: targets B1..B4 per point level, drawn so far SelB1..SelB4, and the
// per-level bounds CountB1..CountB4 of the selection.
struct TRandomQuota
{
    qint32 B1 = 0, B2 = 0, B3 = 0, B4 = 0;
    qint32 SelB1 = 0, SelB2 = 0, SelB3 = 0, SelB4 = 0;
    qint32 CountB1 = 0, CountB2 = 0, CountB3 = 0, CountB4 = 0;
};

// oVT_TempRandomPredmet: one row, quotas over the whole discipline.
struct TTempRandomPredmetRow : TRandomQuota
{
    static const std::vector<TableField<TTempRandomPredmetRow>> &fields();
};

// oVT_TempRandomTema: one row per topic of the selection.
struct TTempRandomTemaRow : TRandomQuota
{
    QString Tema; // lower case

    static const std::vector<TableField<TTempRandomTemaRow>> &fields();
};

using TVT_TempTest = MemoryTable<TTempTestRow>;
using TVT_TempDetailVib = MemoryTable<TTempDetailVibRow>;
using TVT_TempRandomPredmet = MemoryTable<TTempRandomPredmetRow>;
using TVT_TempRandomTema = MemoryTable<TTempRandomTemaRow>;
