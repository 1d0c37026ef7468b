#include "discipline_model.h"

#include "texts/chooser_text.h"
#include "ui/result_set_model.h"

#include <QDateTime>

#include <map>

namespace {

constexpr quintptr kGroupRow = 0; // internal id of top-level rows

std::vector<GridColumn> chooserColumns()
{
    std::vector<GridColumn> c;
    const auto add = [&](const char *field, const char *caption, int width) {
        c.push_back({QStringLiteral("chooser_") + QLatin1String(field), QString::fromLatin1(field),
                     QString::fromUtf8(caption), width, false, false, CellStyle::TreeBack, "DisciplineModel"});
    };
    add("RUN", QT_TRANSLATE_NOOP("DisciplineModel", "Запустить тест"), 90);
    add("id_bank", "#", 60);
    for (const char *s : {"ru", "kz", "eng"})
        add(QByteArray("code_dis_").append(s).constData(), QT_TRANSLATE_NOOP("DisciplineModel", "Код"), 40);
    for (const char *s : {"ru", "kz", "eng"})
        add(QByteArray("name_dis_").append(s).constData(), QT_TRANSLATE_NOOP("DisciplineModel", "Дисциплина"), 250);
    for (const char *s : {"ru", "kz", "eng"})
        add(QByteArray("namelang_").append(s).constData(), QT_TRANSLATE_NOOP("DisciplineModel", "Язык преподования"),
            190);
    add("fio_prepod", QT_TRANSLATE_NOOP("DisciplineModel", "ФИО преподователя"), 120);
    add("control_date", QT_TRANSLATE_NOOP("DisciplineModel", "Проводится"), 60);
    for (const char *s : {"ru", "kz", "eng"})
        add(QByteArray("discheck_").append(s).constData(), QT_TRANSLATE_NOOP("DisciplineModel", "Статус"), 200);
    add("check_status", QT_TRANSLATE_NOOP("DisciplineModel", "Статус"), 60);
    add("term", QT_TRANSLATE_NOOP("DisciplineModel", "Четверть"), 60);
    for (const char *field :
         {"uid_bank", "uid_dis",     "id_disciplina",    "vopcount",      "uid_otdelenie", "id_otdelenie",
          "USERNAME", "uid_semestr", "id_semestrnumber", "uid_tip_atest", "id_tip_atest",  "uid_lang",
          "id_lang",  "uid_trajdis", "timer_vop",        "uid_viborka",   "allvop",        "atest_ru",
          "atest_kz", "atest_eng",   "uid_kaf",          "id_kaf"})
        add(field, "", 60);
    return c;
}

} // namespace

// Only 0 and 4 have a style of their own; other values, such as 1 or -1, get the error style.
CellStyle statusStyle(qint64 checkStatus)
{
    switch (checkStatus) {
    case 0:
        return CellStyle::TreeBack;
    case 4:
        return CellStyle::Back;
    default:
        return CellStyle::Error;
    }
}

DisciplineModel::DisciplineModel(QObject *parent) : QAbstractItemModel(parent), columns_(chooserColumns()) {}

void DisciplineModel::setRows(ResultSet rows, const QString &groupField, bool translated)
{
    beginResetModel();
    translated_ = translated;
    rows_ = std::move(rows);
    groups_.clear();
    if (!groupField.isEmpty()) {
        // Groups in ascending order of their text; rows keep the batch's order within a group.
        std::map<QString, std::vector<int>> byText;
        for (int r = 0; r < rows_.rowCount(); ++r)
            byText[rows_.text(r, groupField)].push_back(r);
        for (auto &[text, members] : byText)
            groups_.push_back({text, std::move(members)});
    }
    endResetModel();
}

int DisciplineModel::columnOf(QStringView name) const
{
    return columnIndexOf(columns_, name);
}

// A child's internal id is its group's number plus 1, which keeps 0 free for top-level rows: a
// child of group 0 carries 1. hasIndex() rejects positions outside rowCount() and columnCount().
QModelIndex DisciplineModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row() + 1) : kGroupRow);
}

QModelIndex DisciplineModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == kGroupRow)
        return {};
    // Undoes the plus 1 of index(). The parent is given in column 0, the only column under which
    // rowCount() reports children.
    return createIndex(int(child.internalId() - 1), 0, kGroupRow);
}

int DisciplineModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return grouped() ? int(groups_.size()) : rows_.rowCount();
    if (parent.internalId() == kGroupRow && grouped() && parent.column() == 0)
        return int(groups_[std::size_t(parent.row())].rows.size());
    return 0;
}

int DisciplineModel::columnCount(const QModelIndex &) const
{
    return int(columns_.size());
}

// In a flat list the row number is the answer itself. When grouped, with A holding row 1 and B
// rows 0 and 2, an index with id 2 and row 1 leads to the second entry of B, which is row 2.
int DisciplineModel::dataRow(const QModelIndex &index) const
{
    if (!index.isValid())
        return -1;
    if (!grouped())
        return index.internalId() == kGroupRow ? index.row() : -1;
    if (index.internalId() == kGroupRow)
        return -1;
    return groups_[std::size_t(index.internalId() - 1)].rows[std::size_t(index.row())];
}

QVariant DisciplineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = dataRow(index);
    if (r < 0) { // a group row
        if (role == Qt::DisplayRole && index.column() == 0)
            return groupText(groups_[std::size_t(index.row())]);
        if (role == CanFocusRole)
            return false;
        return styleRole(CellStyle::RowID, role);
    }
    const GridColumn &c = columns_[std::size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        if (c.field == u"RUN")
            return {};
        if (c.field == u"control_date" && rows_.value(r, c.field).typeId() == QMetaType::QDateTime)
            return rows_.value(r, c.field).toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
        return displayText(rows_.value(r, c.field));
    case CanFocusRole:
        return !rows_.value(r, u"check_status").isNull() && rows_.integer(r, u"check_status") == 0;
    case RowRole:
        return r;
    default:
        return styleRole(statusStyle(rows_.integer(r, u"check_status")), role);
    }
}

QString DisciplineModel::groupText(const Group &group) const
{
    if (!translated_ || group.rows.empty())
        return group.text;
    // A group's rows share their status, and a dated one its date.
    const int r = group.rows.front();
    return texts::disciplineStatus(rows_.integer(r, u"check_status"), rows_.value(r, u"control_date").toDate(),
                                   group.text);
}

QVariant DisciplineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return shownCaption(columns_[std::size_t(section)]);
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter | Qt::TextWordWrap);
    return {};
}

Qt::ItemFlags DisciplineModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A group row answers false to CanFocusRole, so it stays enabled but cannot be selected.
    return data(index, CanFocusRole).toBool() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
}
