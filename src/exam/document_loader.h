#pragma once
// The running test's documents, fetched through the database worker right after the draw: one at
// a time over the worker's one login, the question in view and its nearest neighbours first, kept
// in memory with the test. Once a document is here no question switch touches the server; while
// the server is gone the fetches are tried again, at growing intervals up to 30 s.

#include "data/database_worker.h"
#include "records/test_run.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class DocumentLoader : public QObject
{
    Q_OBJECT
public:
    explicit DocumentLoader(DatabaseWorker &database, QObject *parent = nullptr);

    // Fetches what test lacks, row first. Another test, or none, drops what was under way.
    void start(TestRun *test, int row);
    void stop() { start(nullptr, 0); }
    // The question in view: the nearest missing document comes next.
    void focus(int row);
    // Every document of the test is here.
    bool complete() const;

Q_SIGNALS:
    void arrived(int row);
    // Every document is here: the parts their media and document zones name, each once.
    void partsNamed(const QStringList &names);

private:
    void fetchNext();
    struct Fetched
    {
        QByteArray pdf;
        QStringList partNames; // of its media and document zones
    };
    void fetched(quint64 generation, int row, const Result<Fetched> &document);
    int nextMissing() const;

    DatabaseWorker &database_;
    QPointer<TestRun> test_;
    int focus_ = 0;
    bool inFlight_ = false;
    int failures_ = 0;
    quint64 generation_ = 0; // a reply for an earlier test is dropped
    QStringList partNames_;
    QTimer retry_;
};
