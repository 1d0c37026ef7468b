#pragma once
// The client's one way for a failure a person reads: a value, or the outcome that says why there
// is none. Exceptions are left to programming errors.

#include "outcome.h"

#include <QString>

#include <optional>
#include <utility>

// Why there is no value; converts to a failed Result of any type.
using Failure = Outcome;

template <class T> class [[nodiscard]] Result
{
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : failure_(std::move(failure)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T &operator*() const & { return *value_; }
    T &operator*() & { return *value_; }
    T &&operator*() && { return std::move(*value_); }
    const T *operator->() const { return &*value_; }
    T *operator->() { return &*value_; }
    // The whole of it, to pass on as another Result's failure.
    const Failure &failure() const { return failure_; }

private:
    std::optional<T> value_;
    Failure failure_;
};

// Success with nothing to carry.
struct Done
{
};
using Status = Result<Done>;
