#pragma once
// What the client logged while one lives: every message of the process, as "category: text",
// in place of the journal. Messages of other threads are kept as they come.

#include <QStringList>
#include <QtGlobal>

class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // "category: text" of every message so far.
    QStringList lines() const;
    // The texts of one category's messages.
    QStringList of(const char *category) const;
    // Every line holding text.
    QStringList containing(const QString &text) const;

private:
    QtMessageHandler previous_;
};
