#pragma once
// An in-memory table: rows of a plain struct, a cursor, an optional filter predicate and
// field access by name. Row positions seen from outside (record numbers, model rows) count
// only the rows that pass the filter. A closed table keeps its rows but reports none.

#include "table_field.h"

#include <QObject>

#include <functional>
#include <stdexcept>
#include <vector>

// Change notifications of a table, for models bound to it. Indices are visible row indices.
class MemoryTableSignals : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void aboutToReset();
    void resetDone();
    void rowChanged(int index);
    void currentChanged(int index); // -1 when there is no current row
};

template <class Row>
class MemoryTable : public MemoryTableSignals
{
public:
    using Predicate = std::function<bool(const Row &)>;
    enum class State { Browse, Insert, Edit };

    static const std::vector<TableField<Row>> &fields() { return Row::fields(); }

    // --- opening and emptying
    bool isOpen() const { return open_; }
    void open() { reshape([this] { open_ = true; }); }
    void close() { reshape([this] { open_ = false; state_ = State::Browse; }); }
    void clear() { reshape([this] { rows_.clear(); state_ = State::Browse; }); }

    // --- the filter: a predicate switched on and off
    void setFilter(Predicate predicate) { reshape([&] { filter_ = std::move(predicate); }); }
    void setFiltered(bool on) { reshape([&] { filtered_ = on; }); }
    bool isFiltered() const { return filtered_ && filter_; }

    // --- navigation. Record numbers run 1..rowCount().
    int rowCount() const { return open_ ? int(isFiltered() ? view_.size() : rows_.size()) : 0; }
    bool isEmpty() const { return rowCount() == 0; }
    int recNo() const { return current_ + 1; } // 0 when there is no current row
    bool first() { return setRecNo(1); }
    bool next() { return current_ + 1 < rowCount() && setRecNo(current_ + 2); }
    bool setRecNo(int recNo)
    {
        if (recNo < 1 || recNo > rowCount())
            return false;
        moveCurrent(recNo - 1);
        return true;
    }
    bool hasCurrent() const { return current_ >= 0 && current_ < rowCount(); }
    const Row &current() const { return rows_.at(storeIndex(checkedCurrent())); }
    const Row &at(int index) const { return rows_.at(storeIndex(index)); } // visible index

    // Every stored row, filter and open state aside: for whole-table passes.
    const std::vector<Row> &allRows() const { return rows_; }

    // Moves to the first visible row whose field equals text, ignoring letter case.
    bool locate(QStringView fieldName, const QString &text)
    {
        const auto &f = fieldByName<Row>(fieldName);
        for (int i = 0; i < rowCount(); ++i) {
            if (f.get(at(i)).toString().compare(text, Qt::CaseInsensitive) == 0) {
                moveCurrent(i);
                return true;
            }
        }
        return false;
    }

    // --- changing rows: append() or edit() give a buffer, post() stores it, cancel() drops it.
    Row &append()
    {
        requireOpen();
        buffer_ = Row{};
        state_ = State::Insert;
        return buffer_;
    }
    Row &edit()
    {
        buffer_ = current();
        state_ = State::Edit;
        return buffer_;
    }
    void post()
    {
        if (state_ == State::Insert) {
            appendStored(std::move(buffer_));
        } else if (state_ == State::Edit) {
            const int index = checkedCurrent();
            rows_[storeIndex(index)] = std::move(buffer_);
            state_ = State::Browse;
            if (isFiltered() && !filter_(rows_[storeIndex(index)]))
                reshape([] {}, index);
            else
                Q_EMIT rowChanged(index);
        }
        state_ = State::Browse;
    }
    void cancel() { state_ = State::Browse; }
    State state() const { return state_; }
    void appendRow(Row row)
    {
        append() = std::move(row);
        post();
    }
    void deleteCurrent()
    {
        const std::size_t index = storeIndex(checkedCurrent());
        reshape([&] { rows_.erase(rows_.begin() + std::ptrdiff_t(index)); }, current_);
    }

    // --- fields by name, of the current row (or of the buffer while editing)
    QVariant value(QStringView name) const { return fieldByName<Row>(name).get(active()); }
    QString asText(QStringView name) const { return fieldText(value(name)); }
    qint64 asInt(QStringView name) const { return fieldInt(value(name)); }
    bool asBool(QStringView name) const { return fieldBool(value(name)); }
    QByteArray asBytes(QStringView name) const { return value(name).toByteArray(); }
    void setValue(QStringView name, const QVariant &v)
    {
        if (state_ == State::Browse)
            throw std::logic_error("field write outside edit or append");
        fieldByName<Row>(name).set(buffer_, v);
    }

private:
    const Row &active() const { return state_ == State::Browse ? current() : buffer_; }
    void requireOpen() const
    {
        if (!open_)
            throw std::logic_error("table is closed");
    }
    int checkedCurrent() const
    {
        if (!hasCurrent())
            throw std::logic_error("table has no current row");
        return current_;
    }
    std::size_t storeIndex(int visible) const
    {
        return isFiltered() ? std::size_t(view_.at(std::size_t(visible))) : std::size_t(visible);
    }
    void moveCurrent(int index)
    {
        if (index != current_) {
            current_ = index;
            Q_EMIT currentChanged(current_);
        }
    }
    void appendStored(Row &&row)
    {
        // A reset rather than a row insert: tables are filled before a grid binds to them.
        const bool visible = !isFiltered() || filter_(row);
        reshape([&] { rows_.push_back(std::move(row)); }, visible ? -2 : current_);
    }
    // Applies a structural change, rebuilds the filtered view and keeps the cursor in range.
    // keepAt: the visible index to stay at (clamped); -2 means the last row.
    template <class Change>
    void reshape(Change &&change, int keepAt = 0)
    {
        Q_EMIT aboutToReset();
        change();
        view_.clear();
        if (isFiltered()) {
            for (std::size_t i = 0; i < rows_.size(); ++i)
                if (filter_(rows_[i]))
                    view_.push_back(int(i));
        }
        const int count = rowCount();
        int index = keepAt == -2 ? count - 1 : std::min(keepAt, count - 1);
        current_ = count == 0 ? -1 : std::max(index, 0);
        Q_EMIT resetDone();
        Q_EMIT currentChanged(current_);
    }

    std::vector<Row> rows_;
    std::vector<int> view_; // stored indices of the rows passing the filter
    Predicate filter_;
    bool filtered_ = false;
    bool open_ = false;
    int current_ = -1;
    State state_ = State::Browse;
    Row buffer_{};
};
