#pragma once
// Poppler keeps process-wide state (GlobalParams, the font set-up, a count of open documents
// that tears it down with the last one) that it does not document as safe to use from two
// threads, even on separate documents. The page prefetch renders on a worker while the
// interface thread renders with its own document, so every Poppler load, render and release in
// the process holds this lock. It is held for one load or one page render at a time, never
// across a whole job, so the interface thread waits at most one of the worker's steps.

#include <mutex>

std::mutex &popplerLock();
