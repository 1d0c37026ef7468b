#pragma once
// While a window waits for the server: a busy cursor over it, a short text saying what it waits
// for, and the controls that would start a conflicting action disabled. The rest of the window
// keeps working; everything is put back as it was when the wait ends. The keyboard focus of a
// held control stays with the window meanwhile, not passed on to the next control (a window's
// "Отмена", where an impatient key would act), and goes back to it afterwards.

#include "data/database_worker.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QWidget;

inline constexpr char kServerWaitSource[] = QT_TRANSLATE_NOOP("ServerWait", "Ожидание ответа сервера…");
inline const QString kServerWaitText = QString::fromUtf8(kServerWaitSource); // in Russian
// The same in the current language.
QString serverWaitText();

class ServerWait
{
public:
    // status shows text meanwhile, in the language of the moment (nothing when it is null);
    // controls are QWidgets or QActions.
    ServerWait(QWidget *window, QLabel *status, std::initializer_list<QObject *> controls,
               std::function<QString()> text = serverWaitText);
    ~ServerWait() { end(); }
    ServerWait(const ServerWait &) = delete;
    ServerWait &operator=(const ServerWait &) = delete;
    void end();

private:
    QPointer<QWidget> window_;
    QPointer<QLabel> status_;
    QPointer<QObject> statusText_; // puts the text anew on a language change
    QPointer<QWidget> focusBack_;  // held, it had the focus
    std::vector<QPointer<QObject>> held_;
    bool ended_ = false;
};

// job runs on the worker under a ServerWait; then gets its value on the window's thread once the
// wait has ended, unless receiver is gone.
template <class Job, class Then>
void awaitServer(DatabaseWorker &worker, QObject *receiver, std::shared_ptr<ServerWait> wait, Job job, Then then)
{
    worker.submit(receiver, std::move(job), [wait = std::move(wait), then](auto value) mutable {
        wait->end();
        then(std::move(value));
    });
}
