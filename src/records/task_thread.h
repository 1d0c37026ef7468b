#pragma once
// One thread that runs the tasks posted to it in order, started with the first. Tasks cross
// over under standard locks, which ThreadSanitizer sees; Qt is not built for it, so a hand-over
// through Qt's own locks would show as a race.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class TaskThread
{
public:
    enum class AtExit { DropQueued, RunQueued };

    TaskThread(const char *name, AtExit atExit);
    // Ends after the task under way, and after the queued ones too with RunQueued.
    ~TaskThread();
    TaskThread(const TaskThread &) = delete;
    TaskThread &operator=(const TaskThread &) = delete;

    void post(std::function<void()> task);
    // Until every task posted before has run.
    void wait();
    bool started() const { return thread_.joinable(); }

private:
    void work();

    const char *name_;
    AtExit atExit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> tasks_;
    bool running_ = false; // a task is under way
    bool stopping_ = false;
    std::thread thread_;
};
