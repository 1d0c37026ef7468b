#include "database.h"

#include "names.h"

#include <QDateTime>
#include <QMetaEnum>
#include <QUuid>

#include <array>
#include <type_traits>

#include <utility>

DatabaseError::DatabaseError(int errorCode, const QString &text, bool lost)
    : std::runtime_error(QStringLiteral("%1: %2").arg(errorCode).arg(text).toStdString()), code(errorCode),
      message(text), connectionLost(lost)
{
}

DatabaseError::DatabaseError(int errorCode, Outcome words, const QString &text)
    : DatabaseError(errorCode, text.isEmpty()
                                   ? QString::fromLatin1(QMetaEnum::fromType<OutcomeCode>().valueToKey(int(words.code)))
                                   : text)
{
    own = std::move(words);
}

namespace {

template <class Pairs> auto findByName(Pairs &pairs, QStringView name)
{
    return findNamed(pairs, name, [](const auto &p) -> const QString & { return p.first; });
}

} // namespace

Params::Params(std::initializer_list<std::pair<QString, QVariant>> values)
{
    // Going through set means a name listed twice keeps its first position and its last value.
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

// Tells a parameter that was set to null from one that was never set; value gives a null variant
// for both.
bool Params::contains(QStringView name) const
{
    return findByName(values_, name) != values_.end();
}

ResultSet::ResultSet(QStringList columns, std::vector<std::vector<QVariant>> rows) : columns_(std::move(columns))
{
    values_.reserve(rows.size() * std::size_t(columns_.size()));
    for (auto &row : rows) {
        // Pads a short row with null cells and cuts a long one. The flat index in value works only
        // when every row is exactly as wide as the column list.
        row.resize(std::size_t(columns_.size()));
        for (auto &v : row)
            values_.push_back(std::move(v));
    }
}

// Takes cells that are already flat and does not pad them, so the caller must supply whole rows.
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
    // This check is what makes the cast below valid: constData points to a StoredText only when
    // the variant holds one.
    if (stored.metaType() != QMetaType::fromType<StoredText>())
        return stored;
    const StoredText &t = *static_cast<const StoredText *>(stored.constData());
    const QString text = QString::fromUtf8(texts_.constData() + t.offset, t.size);
    switch (t.kind) {
    case StoredText::Guid:
        // Text of this kind that is no GUID comes back unchanged, and a date that cannot be parsed
        // likewise stays text.
        return canonicalGuid(text);
    case StoredText::Date:
        return dateOrText(text);
    case StoredText::Text:
        break;
    }
    return text;
}

int columnIndexOf(const QStringList &columns, QStringView name)
{
    const auto it = findNamed(columns, name);
    return it == columns.end() ? -1 : int(it - columns.begin());
}

int ResultSet::columnIndex(QStringView name) const
{
    return columnIndexOf(columns_, name);
}

QVariant ResultSet::value(int row, int column) const
{
    // An unknown column name arrives here as -1, so a missing column reads like a null cell: text
    // gives an empty string, integer 0 and boolean false.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns_.size())
        return {};
    // With 3 columns, row 2, column 1 is cell 2 * 3 + 1 = 7.
    return decoded(values_[std::size_t(row) * std::size_t(columns_.size()) + std::size_t(column)]);
}

QVariant ResultSet::value(int row, QStringView column) const
{
    return value(row, columnIndex(column));
}

QString ResultSet::text(int row, QStringView column) const
{
    return text(row, columnIndex(column));
}

QString ResultSet::text(int row, int column) const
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

namespace {

// Presents one row of a finished result at a time. readRows moves the public row forward, so a
// reader must take what it needs before its row call returns.
class ResultSetCursor : public RowCursor
{
public:
    explicit ResultSetCursor(const ResultSet &rows) : rows_(rows) {}
    QString text(int column) const override { return rows_.text(row, column); }
    qint64 integer(int column) const override { return rows_.value(row, column).toLongLong(); }
    int row = 0;

private:
    // Only a reference: the result set must outlive the cursor.
    const ResultSet &rows_;
};

} // namespace

void readRows(const ResultSet &rows, RowReader &reader)
{
    // Called even when there are no rows, so the reader still learns the columns.
    reader.start(rows.columns());
    ResultSetCursor cursor(rows);
    for (; cursor.row < rows.rowCount(); ++cursor.row)
        reader.row(cursor);
}

// Here the whole result is fetched before the reader is called, so a failure in run reaches the
// caller with the reader untouched.
void Database::read(Statement statement, const Params &params, RowReader &reader)
{
    readRows(run(statement, params), reader);
}

// Removes spaces at the end of text cells; tabs and line breaks stay. Slices and finished strings
// need separate treatment, and cells of other types are skipped.
void ResultSet::trimTrailingSpaces()
{
    for (auto &v : values_) {
        if (v.metaType() == QMetaType::fromType<StoredText>()) {
            // Shortens the slice and leaves the buffer alone, so the other offsets stay valid:
            // "abc  " goes from size 5 to 3. GUID and date slices are trimmed too, which matters
            // because their later recognition depends on exact length.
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
        // s refers to the string inside v; left builds the shorter copy before the assignment
        // replaces it.
        v = s.left(end);
    }
}

namespace {

// Already "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case: the common case, checked here.
// Hand-checked, not parsed: through QUuid alone bench/ Candidates takes twice the bare SQLite time.
template <typename Char> bool isCanonicalGuid(const Char *text, qsizetype size)
{
    // Lower-case letters are left out on purpose: such a GUID is valid but not canonical and has
    // to go through the conversion in canonicalGuid.
    static constexpr auto kHex = [] {
        std::array<bool, 128> hex{};
        for (char c = '0'; c <= '9'; ++c)
            hex[std::size_t(c)] = true;
        for (char c = 'A'; c <= 'F'; ++c)
            hex[std::size_t(c)] = true;
        return hex;
    }();
    // The size comes first, so the fixed positions after it are within the text. 38 is 32 digits,
    // 4 dashes and 2 braces.
    if (size != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' || text[14] != '-' || text[19] != '-' ||
        text[24] != '-')
        return false;
    bool hex = true;
    for (qsizetype i = 1; i < 37; ++i) {
        // A plain char may be signed, and a byte such as 0xD0 would then be a negative index. As
        // unsigned it is 208 and fails the test against 128.
        const auto c = std::make_unsigned_t<Char>(text[i]);
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        hex &= dash || (c < 128 && kHex[c]);
    }
    return hex;
}

bool isCanonicalGuid(const QString &text)
{
    return isCanonicalGuid(text.utf16(), text.size());
}

} // namespace

bool isCanonicalGuidUtf8(const char *text, qsizetype size)
{
    return isCanonicalGuid(text, size);
}

// Brings the spellings of a GUID to one form, upper case in braces, so that they compare equal as
// strings. Either brace may be missing, and text that is no GUID is returned as it came.
QString canonicalGuid(const QString &text)
{
    if (isCanonicalGuid(text))
        return text;
    QStringView hex(text);
    if (hex.startsWith(u'{'))
        hex = hex.mid(1);
    if (hex.endsWith(u'}'))
        hex.chop(1);
    const QUuid guid = hex.size() == 36 ? QUuid::fromString(hex) : QUuid();
    // QUuid reads text that is no GUID as the nil one, which only zeros may spell.
    if (guid.isNull() && hex != u"00000000-0000-0000-0000-000000000000")
        return text;
    return guid.toString(QUuid::WithBraces).toUpper();
}

namespace {

// "yyyy-MM-dd HH:mm:ss[.zzz]", with a space or a T, as the client and its server store dates;
// invalid for anything else, which the general parsers then read.
QDateTime storedDateTime(QStringView text)
{
    const qsizetype size = text.size();
    // 19 characters end at the seconds, 23 include milliseconds. A text with a zone, such as
    // "2024-03-05T14:07:09Z" with 20, is left to the ISO parser, which understands the zone.
    if (size != 19 && size != 23)
        return {};
    int fields[7] = {};
    const int starts[7] = {0, 5, 8, 11, 14, 17, 20};
    const int widths[7] = {4, 2, 2, 2, 2, 2, 3};
    // Reads the digits of each field by position: in "2024-03-05 14:07:09" field 1 covers
    // characters 5 and 6 and becomes 0, then 3. Without milliseconds the seventh field keeps its
    // 0.
    for (int f = 0; f < (size == 23 ? 7 : 6); ++f)
        for (int i = starts[f]; i < starts[f] + widths[f]; ++i) {
            if (text[i] < u'0' || text[i] > u'9')
                return {};
            fields[f] = fields[f] * 10 + (text[i].unicode() - u'0');
        }
    if (text[4] != u'-' || text[7] != u'-' || (text[10] != u' ' && text[10] != u'T') || text[13] != u':' ||
        text[16] != u':' || (size == 23 && text[19] != u'.'))
        return {};
    // Digits alone do not make a date: 30 February passes the checks above and is refused by
    // isValid.
    const QDate date(fields[0], fields[1], fields[2]);
    const QTime time(fields[3], fields[4], fields[5], fields[6]);
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

} // namespace

// Tries the fixed layout first and the slower general parsers only when it fails. The type of the
// result tells the outcome: a QDateTime when one of them succeeded, otherwise the original string.
QVariant dateOrText(const QString &text)
{
    QDateTime when = storedDateTime(text);
    if (!when.isValid())
        when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid())
        when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return when.isValid() ? QVariant(when) : QVariant(text);
}

// Accepts any spelling canonicalGuid can convert. Other text comes back from it unchanged and then
// fails the canonical check.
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
    // Dates, strings and a variant without a type all end up here. A null that has a type keeps
    // it: a null int is still Integer.
    default:
        return ParamType::Text;
    }
}
