#include "database.h"

#include <QRegularExpression>

#include <utility>

DatabaseError::DatabaseError(int code, const QString &message, bool connectionLost)
    : std::runtime_error(QStringLiteral("%1: %2").arg(code).arg(message).toStdString()), code(code),
      message(message), connectionLost(connectionLost)
{
}

namespace {

template <class Pairs>
auto findByName(Pairs &pairs, QStringView name)
{
    return std::find_if(pairs.begin(), pairs.end(),
                        [&](const auto &p) { return name.compare(p.first, Qt::CaseInsensitive) == 0; });
}

} // namespace

Params::Params(std::initializer_list<std::pair<QString, QVariant>> values)
{
    for (const auto &[name, value] : values)
        set(name, value);
}

Params &Params::set(const QString &name, const QVariant &value)
{
    const auto it = findByName(values_, name);
    if (it != values_.end())
        it->second = value;
    else
        values_.emplace_back(name, value);
    return *this;
}

QVariant Params::value(QStringView name) const
{
    const auto it = findByName(values_, name);
    return it == values_.end() ? QVariant() : it->second;
}

bool Params::contains(QStringView name) const
{
    return findByName(values_, name) != values_.end();
}

ResultSet::ResultSet(QStringList columns, std::vector<std::vector<QVariant>> rows) : columns_(std::move(columns))
{
    values_.reserve(rows.size() * std::size_t(columns_.size()));
    for (auto &row : rows) {
        row.resize(std::size_t(columns_.size()));
        for (auto &v : row)
            values_.push_back(std::move(v));
    }
}

ResultSet::ResultSet(QStringList columns, std::vector<QVariant> values)
    : columns_(std::move(columns)), values_(std::move(values))
{
}

ResultSet::ResultSet(QStringList columns, std::vector<QVariant> values, QByteArray texts)
    : columns_(std::move(columns)), values_(std::move(values)), texts_(std::move(texts))
{
}

QVariant ResultSet::decoded(const QVariant &stored) const
{
    if (stored.metaType() != QMetaType::fromType<StoredText>())
        return stored;
    const StoredText &t = *static_cast<const StoredText *>(stored.constData());
    const QString text = QString::fromUtf8(texts_.constData() + t.offset, t.size);
    return t.guid ? canonicalGuid(text) : text;
}

int ResultSet::columnIndex(QStringView name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (name.compare(columns_.at(i), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ResultSet::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns_.size())
        return {};
    return decoded(values_[std::size_t(row) * std::size_t(columns_.size()) + std::size_t(column)]);
}

QVariant ResultSet::value(int row, QStringView column) const
{
    return value(row, columnIndex(column));
}

QString ResultSet::text(int row, QStringView column) const
{
    const QVariant v = value(row, column);
    return v.isNull() ? QString() : v.toString();
}

qint64 ResultSet::integer(int row, QStringView column) const
{
    return value(row, column).toLongLong();
}

double ResultSet::real(int row, QStringView column) const
{
    return value(row, column).toDouble();
}

bool ResultSet::boolean(int row, QStringView column) const
{
    const QVariant v = value(row, column);
    return !v.isNull() && v.toBool();
}

QByteArray ResultSet::bytes(int row, QStringView column) const
{
    return value(row, column).toByteArray();
}

QVariant ResultSet::output(QStringView name) const
{
    const auto it = findByName(outputs_, name);
    return it == outputs_.end() ? QVariant() : it->second;
}

void ResultSet::setOutput(const QString &name, const QVariant &value)
{
    const auto it = findByName(outputs_, name);
    if (it != outputs_.end())
        it->second = value;
    else
        outputs_.emplace_back(name, value);
}

void ResultSet::trimTrailingSpaces()
{
    for (auto &v : values_) {
        if (v.metaType() == QMetaType::fromType<StoredText>()) {
            StoredText t = *static_cast<const StoredText *>(v.constData());
            while (t.size > 0 && texts_.at(qsizetype(t.offset + t.size - 1)) == ' ')
                --t.size;
            v = QVariant::fromValue(t);
            continue;
        }
        if (v.typeId() != QMetaType::QString)
            continue;
        const QString &s = *static_cast<const QString *>(v.constData());
        if (s.isEmpty() || s.back() != u' ')
            continue;
        qsizetype end = s.size();
        while (end > 0 && s.at(end - 1) == u' ')
            --end;
        v = s.left(end);
    }
}

namespace {

// Already "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case: the common case, checked
// without a regular expression.
bool isCanonicalGuid(const QString &text)
{
    if (text.size() != 38 || text.front() != u'{' || text.back() != u'}')
        return false;
    for (qsizetype i = 1; i < 37; ++i) {
        const char16_t c = text.at(i).unicode();
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? c != u'-' : !((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

} // namespace

QString canonicalGuid(const QString &text)
{
    if (isCanonicalGuid(text))
        return text;
    static const QRegularExpression guid(QStringLiteral(
        "^\\{?([0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12})\\}?$"));
    const auto match = guid.match(text);
    if (!match.hasMatch())
        return text;
    return u'{' + match.captured(1).toUpper() + u'}';
}

bool isGuidText(const QString &text)
{
    return isCanonicalGuid(canonicalGuid(text));
}

ParamType inferParamType(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return ParamType::Integer;
    case QMetaType::Bool:
        return ParamType::Boolean;
    case QMetaType::Double:
        return ParamType::Float;
    case QMetaType::QByteArray:
        return ParamType::Blob;
    default:
        return ParamType::Text;
    }
}
