#include "vertical_grid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

namespace {
// In pixels. A button is 2 lower and sits at 1, which leaves one pixel free above and below it.
constexpr int kRowHeight = 22;
}

VerticalGrid::VerticalGrid(int headerWidth, QWidget *parent) : QTableWidget(0, 2, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    // The content column takes whatever width the fixed caption column leaves.
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    setColumnWidth(0, headerWidth);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Tab goes from editor to editor; the grid itself takes no focus.
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::NoFocus);
}

// Both cells get an item even when a widget will cover the right one, so value(), caption() and
// setContentStyle() can use the item of a known row without a null check.
int VerticalGrid::appendRow(const QString &name, const QString &caption, CellStyle headerStyle)
{
    const int row = rowCount();
    insertRow(row);
    auto *head = new QTableWidgetItem(caption);
    // Enabled only: the text is drawn normally, not greyed, but cannot be selected or edited.
    head->setFlags(Qt::ItemIsEnabled);
    applyStyle(head, headerStyle);
    setItem(row, 0, head);
    auto *cell = new QTableWidgetItem;
    cell->setFlags(Qt::ItemIsEnabled);
    setItem(row, 1, cell);
    if (!name.isEmpty())
        rows_.insert(name, row);
    return row;
}

void VerticalGrid::addCategory(const QString &caption, const QString &name)
{
    const int row = appendRow(name, caption, CellStyle::Header);
    setSpan(row, 0, 1, 2);
}

void VerticalGrid::addText(const QString &name, const QString &caption, CellStyle headerStyle)
{
    appendRow(name, caption, headerStyle);
    setContentStyle(name, CellStyle::TreeBack);
}

// The table owns the editor; the returned pointer is for connecting signals and setting it up. The
// object name lets findChild() locate it by the row's name.
QLineEdit *VerticalGrid::addEdit(const QString &name, const QString &caption, int maxLength, CellStyle headerStyle)
{
    const int row = appendRow(name, caption, headerStyle);
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edit->setFrame(false);
    setCellWidget(row, 1, edit);
    return edit;
}

QPushButton *VerticalGrid::addButton(const QString &name, const QString &buttonCaption, CellStyle contentStyle)
{
    const int row = appendRow(name, QString(), CellStyle::TreeBack);
    setContentStyle(name, contentStyle);
    auto *button = new QPushButton(buttonCaption);
    button->setObjectName(name);
    // A left-aligned button of its own width, as an editor button sits in its row.
    auto *holder = new QWidget;
    holder->setStyleSheet(QStringLiteral("background: white;"));
    auto *layoutButton = button;
    layoutButton->setParent(holder);
    layoutButton->setFixedHeight(kRowHeight - 2);
    layoutButton->move(1, 1);
    setCellWidget(row, 1, holder);
    setButtonText(name, buttonCaption);
    return button;
}

void VerticalGrid::setButtonText(const QString &name, const QString &text)
{
    const int row = rowOf(name);
    QPushButton *button = row < 0 || !cellWidget(row, 1) ? nullptr : cellWidget(row, 1)->findChild<QPushButton *>();
    if (!button)
        return;
    button->setText(text);
    button->setFixedWidth(std::max(button->sizeHint().width(), 80));
}

void VerticalGrid::setCaption(const QString &name, const QString &caption)
{
    if (const int row = rowOf(name); row >= 0)
        item(row, 0)->setText(caption);
}

// Gives -1 for a name that was not added; callers test for it before touching a cell.
int VerticalGrid::rowOf(const QString &name) const
{
    return rows_.value(name, -1);
}

// Reads the editor when the row has one, else the item. An unknown name gives an empty string, the
// same as an empty field. For a button row this is the text of the covered item, not the button's
// caption.
QString VerticalGrid::value(const QString &name) const
{
    const int row = rowOf(name);
    if (row < 0)
        return {};
    if (auto *edit = qobject_cast<QLineEdit *>(cellWidget(row, 1)))
        return edit->text();
    return item(row, 1)->text();
}

void VerticalGrid::setValue(const QString &name, const QString &text)
{
    const int row = rowOf(name);
    if (row < 0)
        return;
    // An editor cuts the text to its maximum length, so value() may return less than was set here.
    if (auto *edit = qobject_cast<QLineEdit *>(cellWidget(row, 1)))
        edit->setText(text);
    else
        item(row, 1)->setText(text);
}

void VerticalGrid::setRowVisible(const QString &name, bool visible)
{
    if (const int row = rowOf(name); row >= 0)
        setRowHidden(row, !visible);
}

bool VerticalGrid::isRowVisible(const QString &name) const
{
    const int row = rowOf(name);
    // Tells only whether the row is hidden, not whether it is scrolled into view; an unknown name
    // counts as not visible.
    return row >= 0 && !isRowHidden(row);
}

void VerticalGrid::setContentStyle(const QString &name, CellStyle style)
{
    const int row = rowOf(name);
    if (row < 0)
        return;
    // Kept separately because the item holds only the resulting brushes and font, from which the
    // style cannot be read back.
    styles_.insert(name, style);
    applyStyle(item(row, 1), style);
}

CellStyle VerticalGrid::contentStyle(const QString &name) const
{
    // Rows that were never given a content style, such as those from addEdit, report TreeBack, and
    // so do unknown names.
    return styles_.value(name, CellStyle::TreeBack);
}

QString VerticalGrid::caption(const QString &name) const
{
    const int row = rowOf(name);
    return row < 0 ? QString() : item(row, 0)->text();
}

QLineEdit *VerticalGrid::editor(const QString &name) const
{
    const int row = rowOf(name);
    // Null for text and button rows too, since their cell holds no line edit.
    return row < 0 ? nullptr : qobject_cast<QLineEdit *>(cellWidget(row, 1));
}

// All three roles are written each time, empty values included, so going from Error1 to TreeBack
// also clears the red and the bold.
void VerticalGrid::applyStyle(QTableWidgetItem *item, CellStyle style) const
{
    item->setData(Qt::BackgroundRole, styleRole(style, Qt::BackgroundRole));
    item->setData(Qt::ForegroundRole, styleRole(style, Qt::ForegroundRole));
    item->setData(Qt::FontRole, styleRole(style, Qt::FontRole, font()));
}
