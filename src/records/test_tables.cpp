/*
 * Lists the fields of the four row types, tying each stored name to the struct member that holds
 * it. Code that works by field name or column number, such as TestQuestionModel, goes through
 * these lists, so their order is the column order. Each list is a function-local static, built on
 * the first call and shared by reference afterwards.
 */
#include "test_tables.h"

namespace {

// The twelve quota fields common to both counter rows. The members are declared in LevelCounters,
// so &Row::B1 has the type of a pointer into that base; Row and qint32 are therefore named instead
// of being left to deduction.
template <class Row>
std::vector<TableField<Row>> quotaFields()
{
    return {tableField<Row, qint32>("B1", &Row::B1),          tableField<Row, qint32>("B2", &Row::B2),
            tableField<Row, qint32>("B3", &Row::B3),          tableField<Row, qint32>("B4", &Row::B4),
            tableField<Row, qint32>("SelB1", &Row::SelB1),    tableField<Row, qint32>("SelB2", &Row::SelB2),
            tableField<Row, qint32>("SelB3", &Row::SelB3),    tableField<Row, qint32>("SelB4", &Row::SelB4),
            tableField<Row, qint32>("CountB1", &Row::CountB1), tableField<Row, qint32>("CountB2", &Row::CountB2),
            tableField<Row, qint32>("CountB3", &Row::CountB3), tableField<Row, qint32>("CountB4", &Row::CountB4)};
}

} // namespace

const std::vector<TableField<TestQuestionRow>> &TestQuestionRow::fields()
{
    using R = TestQuestionRow;
    // A field's place here is its column in the question grid: rowid is 0 and SizePDF is 13.
    // Moving an entry moves the column.
    static const std::vector<TableField<R>> list{
        tableField("rowid", &R::rowid),       tableField("uid_vop", &R::uid_vop),
        tableField("idvop", &R::idvop),       tableField("Tema", &R::Tema),
        tableField("TypeVop", &R::TypeVop),   tableField("PravOtv", &R::PravOtv),
        tableField("ZakOtk", &R::ZakOtk),     tableField("typeshab", &R::typeshab),
        tableField("Ball", &R::Ball),         tableField("PDFStream", &R::PDFStream),
        tableField("DocumentStream", &R::DocumentStream), tableField("kolotv", &R::kolotv),
        tableField("VashOtv", &R::VashOtv),   tableField("SizePDF", &R::SizePDF)};
    return list;
}

const std::vector<TableField<CandidateRow>> &CandidateRow::fields()
{
    using R = CandidateRow;
    static const std::vector<TableField<R>> list{
        tableField("uid_vop", &R::uid_vop),   tableField("idvop", &R::idvop),
        tableField("Tema", &R::Tema),         tableField("TypeVop", &R::TypeVop),
        tableField("PravOtv", &R::PravOtv),   tableField("ZakOtk", &R::ZakOtk),
        tableField("typeshab", &R::typeshab), tableField("Ball", &R::Ball),
        tableField("DeletedTema", &R::DeletedTema), tableField("SelectedVop", &R::SelectedVop),
        tableField("SizePDF", &R::SizePDF)};
    return list;
}

const std::vector<TableField<SubjectCounterRow>> &SubjectCounterRow::fields()
{
    static const auto list = quotaFields<SubjectCounterRow>();
    return list;
}

const std::vector<TableField<TopicCounterRow>> &TopicCounterRow::fields()
{
    // Tema is added last, so the quotas keep positions 0 to 11, as in the subject counters, and
    // Tema is 12.
    static const auto list = [] {
        auto f = quotaFields<TopicCounterRow>();
        f.push_back(tableField<TopicCounterRow, QString>("Tema", &TopicCounterRow::Tema));
        return f;
    }();
    return list;
}
