#pragma once
// A question of a bank and of a running test. Member names are the program's; the stored column
// names (uid_vop, Tema, PravOtv, typeshab, Ball, SizePDF, VashOtv...) are mapped where rows are
// read (the bank's query) and written (the detail document, the journal).

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// How a question is answered; the stored template number (typeshab). Other numbers may be
// stored: such a question is shown but never judged right.
enum class QuestionKind : qint32 {
    SingleChoice = 100,   // one answer box; a click moves the mark
    Typed = 200,          // typed into the answer cell
    MultipleChoice = 300, // boxes toggle letters
};

inline bool isChoice(QuestionKind kind)
{
    return kind == QuestionKind::SingleChoice || kind == QuestionKind::MultipleChoice;
}

// A question as the bank holds it.
struct BankQuestion
{
    QString id;              // uid_vop
    qint32 number = 0;       // idvop
    QString topic;           // Tema
    QString typeName;        // TypeVop
    QString key;             // PravOtv: the right answer
    QString form;            // ZakOtk
    QuestionKind kind{};     // typeshab
    qint32 points = 0;       // Ball
    qint64 documentSize = 0; // SizePDF: bytes of the question's document in the database
};

// A question of the running test, in the order drawn.
struct TestQuestion : BankQuestion
{
    int position = 0;     // rowid: the question's number in the test, from 1
    QString answer;       // VashOtv: the student's answer
    QByteArray document;  // PDFStream, kept once fetched
    bool fetched = false; // the document came from the bank (it may differ from SizePDF)

    // Nothing more to fetch: a question without a document has nothing to wait for.
    bool hasDocument() const { return fetched || documentSize == 0; }
};

// A candidate of a draw.
struct Candidate : BankQuestion
{
    bool drawn = false; // SelectedVop
};
