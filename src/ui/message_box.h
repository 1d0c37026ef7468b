#pragma once
// The one message helper: modal boxes captioned with the program's caption, OK for
// information and errors, "&Да"/"&Нет" with No as the default for the confirmation.

#include "records/messenger.h"

class QWidget;

class MessageBox : public Messenger
{
public:
    // caption: read at every message (the session caption is set at start-up). It must outlive this.
    explicit MessageBox(const QString &caption);

    void information(const QString &text) override;
    void error(const QString &text) override;
    bool confirm(const QString &text) override;

    // Test hook: every message goes to this messenger instead of a box.
    void interceptWith(Messenger *interceptor) { interceptor_ = interceptor; }

private:
    const QString &caption_;
    Messenger *interceptor_ = nullptr;
};

// Hints use "@" as a line separator.
QString hintText(const QString &hint);
// A hint with a title line above it.
QString hintText(const QString &title, const QString &hint);

// The width a window needs for its title bar to show this title whole: the text and the
// window manager's icon and buttons.
int titleBarWidth(const QWidget *window, const QString &title);
