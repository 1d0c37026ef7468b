/*
 * Runs posted tasks one at a time, in order, on a worker thread that the first post() starts.
 * mutex_ guards the queue and flags, and changed_ wakes both the worker and wait().
 */
#include "task_thread.h"

#include <pthread.h>

TaskThread::TaskThread(const char *name, AtExit atExit) : name_(name), atExit_(atExit) {}

TaskThread::~TaskThread()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        if (atExit_ == AtExit::DropQueued)
            tasks_.clear();
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void TaskThread::post(std::function<void()> task)
{
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    // A client that never needs the thread never starts it.
    if (!thread_.joinable())
        thread_ = std::thread(&TaskThread::work, this);
    changed_.notify_all();
}

void TaskThread::wait()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

void TaskThread::work()
{
    pthread_setname_np(pthread_self(), name_);
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        // Without DropQueued a stopping thread returns only once the queue is empty, so tasks
        // already posted still run.
        if (tasks_.empty() || (stopping_ && atExit_ == AtExit::DropQueued))
            return;
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        // Set before the lock is released, so wait() cannot take an emptied queue for finished
        // work.
        running_ = true;
        lock.unlock();
        task();
        task = nullptr; // what it holds is freed here, on this thread
        lock.lock();
        running_ = false;
        changed_.notify_all();
    }
}
