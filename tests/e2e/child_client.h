#pragma once
// A client in a process of its own, for what only another process shows: a kill in the middle
// of a test, a signal, a second client of the same student. The test program runs itself with
// --client-child; the child signs in, starts a discipline, answers the first questions with
// their keys, and then reports its test as a JSON line on standard output every half second
// until it is stopped.

#include "client_fixture.h"

#include <QApplication>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTest>

inline constexpr char kChildFlag[] = "--client-child";

// The child's side: FOLDER IKS SURNAME CODE ANSWERS. Returns the exit status.
int runClientChild(const QStringList &args);

// Answers the question of the test table's row with its key, on the page that holds its zones
// or in the answer cell; returns the answer given.
QString answerWithKey(ClientFixture &client, int row);

// The parent's side.
class ChildClient
{
public:
    ChildClient(const QString &folder, const QString &iks, const QString &surname, const char *code, int answers);
    ~ChildClient();

    // Waits for a report whose elapsed seconds reach at least seconds; an empty object when
    // none came in time (the child's error output is in errors()).
    QJsonObject waitForElapsed(int seconds, int timeoutMs = 60000);
    QJsonObject last() const { return last_; }
    // Sends the signal and waits for the end; the exit status and whether it was a crash.
    void stop(int signal);
    QProcess &process() { return process_; }
    QString errors();

    static QStringList strings(const QJsonObject &report, const char *key);

private:
    QProcess process_;
    QJsonObject last_;
};

// The main of a test program whose tests start child clients.
#define QUIZ_MAIN_WITH_CHILD_CLIENTS(TestObject)                                                                       \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        if (argc > 1 && qstrcmp(argv[1], kChildFlag) == 0)                                                             \
            return runClientChild(app.arguments().mid(2));                                                             \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
