#pragma once
// Records messages instead of showing them; confirmations take the queued answers (No when
// none is queued).

#include "records/messenger.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <utility>

class RecordingMessenger : public Messenger
{
public:
    QStringList shown; // "i:", "e:" or "c:" followed by the text
    std::deque<bool> answers;
    std::function<void()> whileAsking; // runs while a confirmation is open, as the clock would

    void information(const QString &text) override { shown << QStringLiteral("i:") + text; }
    void error(const QString &text) override { shown << QStringLiteral("e:") + text; }
    bool confirm(const QString &text) override
    {
        shown << QStringLiteral("c:") + text;
        if (whileAsking)
            std::exchange(whileAsking, nullptr)();
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
};
