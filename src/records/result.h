#pragma once
// The client's one way for a failure a person reads: a value, or the Russian text that says why
// there is none. Exceptions are left to programming errors.

#include <QString>

#include <optional>
#include <utility>

// Why there is no value; converts to a failed Result of any type.
struct Failure
{
    QString text;
    // The database server did not answer in time, could not be reached, or the connection to it
    // broke: the same action may work a little later.
    bool serverUnavailable = false;
};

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
    // The text for the person, when it failed.
    const QString &error() const { return failure_.text; }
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
