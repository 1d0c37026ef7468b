/*
 * Hands every caller the same mutex, created thread-safely on first use.
 */
#include "poppler_lock.h"

std::mutex &popplerLock()
{
    static std::mutex lock;
    return lock;
}
