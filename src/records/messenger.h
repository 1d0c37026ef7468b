#pragma once
// Messages to the user. Windows get a Messenger through their constructor; the widget one shows
// modal boxes captioned with the session caption.

#include <QString>

class Messenger
{
public:
    virtual ~Messenger() = default;
    virtual void information(const QString &text) = 0; // one OK button
    virtual void error(const QString &text) = 0;       // one OK button
    virtual bool confirm(const QString &text) = 0;     // Yes and No, No the default
};
