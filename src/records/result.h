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
};

template <class T> class [[nodiscard]] Result
{
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : error_(std::move(failure.text)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T &operator*() const & { return *value_; }
    T &operator*() & { return *value_; }
    T &&operator*() && { return std::move(*value_); }
    const T *operator->() const { return &*value_; }
    T *operator->() { return &*value_; }
    // The text for the person, when it failed.
    const QString &error() const { return error_; }
    Failure failure() const { return {error_}; }

private:
    std::optional<T> value_;
    QString error_;
};

// Success with nothing to carry.
struct Done
{
};
using Status = Result<Done>;
