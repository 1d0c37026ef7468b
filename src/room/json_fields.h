#pragma once
// Strict reading of a JSON object from the room: every field typed and bounded, the first
// refusal kept with the field's name, so garbage from the broker is refused, never guessed at.

#include "seat_state.h"

#include <QJsonObject>

class JsonFields
{
public:
    // bytes must be one JSON object of at most maxBytes.
    JsonFields(const QByteArray &bytes, int maxBytes);
    // Reading the object held at key of this one (a missing key: an empty, optional object).
    JsonFields(const JsonFields &parent, const char *key, bool required);

    bool ok() const { return refusal_ == DecodeRefusal::None; }
    bool has(const char *key) const { return object_.contains(QLatin1String(key)); }
    // Each returns fallback when the key is absent and !required, and refuses a wrong type or a
    // value out of its bounds.
    QString text(const char *key, int maxLength, bool required = false);
    qint64 integer(const char *key, qint64 low, qint64 high, qint64 fallback, bool required = false);
    bool boolean(const char *key, bool fallback = false);
    // An ISO 8601 time in UTC; null when absent.
    QDateTime time(const char *key, bool required = false);
    void refuse(DecodeRefusal why, const char *key);

    template <class T> Decoded<T> result(T value) const
    {
        Decoded<T> d;
        d.refusal = refusal_;
        d.field = field_;
        if (ok())
            d.value = std::move(value);
        return d;
    }
    // A child's refusal becomes this one's.
    void take(const JsonFields &child);

private:
    QJsonValue value(const char *key, bool required);

    QJsonObject object_;
    QString prefix_;
    DecodeRefusal refusal_ = DecodeRefusal::None;
    QString field_;
};

// Times in the room's messages: UTC, to the second.
QString roomTime(const QDateTime &time);
