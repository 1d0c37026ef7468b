#include "json_fields.h"

#include <QJsonDocument>

JsonFields::JsonFields(const QByteArray &bytes, int maxBytes)
{
    if (bytes.size() > maxBytes) {
        refusal_ = DecodeRefusal::TooLarge;
        return;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        refusal_ = DecodeRefusal::NotJson;
        return;
    }
    object_ = document.object();
}

JsonFields::JsonFields(const JsonFields &parent, const char *key, bool required)
    : prefix_(parent.prefix_ + QLatin1String(key) + u'.'), refusal_(parent.refusal_), field_(parent.field_)
{
    if (!ok())
        return;
    const QJsonValue v = parent.object_.value(QLatin1String(key));
    if (v.isUndefined()) {
        if (required) {
            refusal_ = DecodeRefusal::MissingField;
            field_ = QLatin1String(key);
        }
        return;
    }
    if (!v.isObject()) {
        refusal_ = DecodeRefusal::WrongType;
        field_ = QLatin1String(key);
        return;
    }
    object_ = v.toObject();
}

void JsonFields::refuse(DecodeRefusal why, const char *key)
{
    if (!ok())
        return;
    refusal_ = why;
    field_ = prefix_ + QLatin1String(key);
}

void JsonFields::take(const JsonFields &child)
{
    if (ok() && !child.ok()) {
        refusal_ = child.refusal_;
        field_ = child.field_;
    }
}

QJsonValue JsonFields::value(const char *key, bool required)
{
    if (!ok())
        return QJsonValue::Undefined;
    const QJsonValue v = object_.value(QLatin1String(key));
    if (v.isUndefined() && required)
        refuse(DecodeRefusal::MissingField, key);
    return v;
}

QString JsonFields::text(const char *key, int maxLength, bool required)
{
    const QJsonValue v = value(key, required);
    if (v.isUndefined())
        return {};
    if (!v.isString()) {
        refuse(DecodeRefusal::WrongType, key);
        return {};
    }
    const QString s = v.toString();
    if (s.size() > maxLength) {
        refuse(DecodeRefusal::TooLong, key);
        return {};
    }
    return s;
}

qint64 JsonFields::integer(const char *key, qint64 low, qint64 high, qint64 fallback, bool required)
{
    const QJsonValue v = value(key, required);
    if (v.isUndefined())
        return fallback;
    if (!v.isDouble()) {
        refuse(DecodeRefusal::WrongType, key);
        return fallback;
    }
    const double d = v.toDouble();
    if (!(d >= double(low) && d <= double(high))) {
        refuse(DecodeRefusal::OutOfRange, key);
        return fallback;
    }
    if (d != double(qint64(d))) {
        refuse(DecodeRefusal::WrongType, key);
        return fallback;
    }
    return qint64(d);
}

bool JsonFields::boolean(const char *key, bool fallback)
{
    const QJsonValue v = value(key, false);
    if (v.isUndefined())
        return fallback;
    if (!v.isBool()) {
        refuse(DecodeRefusal::WrongType, key);
        return fallback;
    }
    return v.toBool();
}

QDateTime JsonFields::time(const char *key, bool required)
{
    const QString s = text(key, 40, required);
    if (s.isEmpty())
        return {};
    QDateTime t = QDateTime::fromString(s, Qt::ISODate);
    if (!t.isValid()) {
        refuse(DecodeRefusal::WrongType, key);
        return {};
    }
    return t.toUTC();
}

QString roomTime(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODate);
}
