#pragma once
// The workstation's own copy of a running test: who, what, the drawn questions in order, every
// answer and the elapsed seconds, each committed at once to a small SQLite file in the user's
// private data folder, so that a killed client or a power cut loses no committed answer.
// One entry a student and bank; the entry goes once the result row is stored.

#include "records/records.h"
#include "records/test_tables.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

struct sqlite3;

struct JournaledTest
{
    QString uid_stud, iks;
    DisciplineRecord discipline;
    std::vector<TestQuestionRow> questions; // in test order, answers as journaled, no documents
    int limitSeconds = 0;
    int elapsedSeconds = 0;
    int currentRow = 0; // the focused question, from 0
    QDateTime started;
};

class AnswerJournal
{
public:
    // folder: created with mode 0700 when missing; the file in it gets mode 0600.
    explicit AnswerJournal(const QString &folder = defaultFolder());
    ~AnswerJournal();
    AnswerJournal(const AnswerJournal &) = delete;
    AnswerJournal &operator=(const AnswerJournal &) = delete;

    static QString defaultFolder();
    QString filePath() const { return path_; }
    // A journal that could not be read (damaged, another version, not a database) was moved
    // aside for the operator and a new one begun: the text for the student, else empty.
    QString problem() const { return problem_; }
    bool isOpen() const { return db_ != nullptr; }

    void begin(const QString &uid_stud, const QString &iks, const DisciplineRecord &discipline,
               const std::vector<TestQuestionRow> &questions, int limitSeconds);
    void recordAnswer(const QString &uid_stud, const QString &uid_bank, int row, const QString &answer,
                      int elapsedSeconds);
    void recordProgress(const QString &uid_stud, const QString &uid_bank, int elapsedSeconds, int currentRow);
    // The unfinished tests of this student, oldest first.
    std::vector<JournaledTest> unfinished(const QString &uid_stud) const;
    void remove(const QString &uid_stud, const QString &uid_bank);

private:
    bool open();
    void moveAside();
    void exec(const char *sql) const;
    template <class F>
    void inTransaction(F &&work);

    QString path_;
    QString problem_;
    sqlite3 *db_ = nullptr;
};
