#pragma once
// A job handed to another thread through Qt's event queue: Qt synchronises the queue with futexes
// ThreadSanitizer cannot see, so the sender says it hands over and the receiver that it takes
// over, before the job reads even what it captured. The run then still checks everything the job
// itself touches. Nothing outside that run.

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void *address);
extern "C" void __tsan_release(void *address);
inline char handoffToken; // one for every queue: a job's captures are its own
inline void handOver()
{
    __tsan_release(&handoffToken);
}
inline void takeOver()
{
    __tsan_acquire(&handoffToken);
}
#else
inline void handOver() {}
inline void takeOver() {}
#endif
