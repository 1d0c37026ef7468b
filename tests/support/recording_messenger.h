#pragma once
// Records messages instead of showing them; confirmations take the queued answers (No when
// none is queued).

#include "records/messenger.h"

#include <QStringList>

#include <deque>

class RecordingMessenger : public Messenger
{
public:
    QStringList shown; // "i:", "e:" or "c:" followed by the text
    std::deque<bool> answers;

    void information(const QString &text) override { shown << QStringLiteral("i:") + text; }
    void error(const QString &text) override { shown << QStringLiteral("e:") + text; }
    bool confirm(const QString &text) override
    {
        shown << QStringLiteral("c:") + text;
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
};
