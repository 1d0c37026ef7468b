#pragma once
// A vertical property grid: one row per named value, captions on the left. Rows are
// categories, read-only texts, line editors or a single button.

#include "cell_style.h"

#include <QHash>
#include <QTableWidget>

class QLineEdit;
class QPushButton;

class VerticalGrid : public QTableWidget
{
    Q_OBJECT
public:
    // headerWidth: width in pixels of the caption column.
    VerticalGrid(int headerWidth, QWidget *parent = nullptr);

    void addCategory(const QString &caption, const QString &name = {});
    void addText(const QString &name, const QString &caption, CellStyle headerStyle = CellStyle::TreeBack);
    QLineEdit *addEdit(const QString &name, const QString &caption, int maxLength,
                       CellStyle headerStyle = CellStyle::TreeBack);
    QPushButton *addButton(const QString &name, const QString &buttonCaption, CellStyle contentStyle);

    QString value(const QString &name) const;
    void setValue(const QString &name, const QString &text);
    void setRowVisible(const QString &name, bool visible);
    bool isRowVisible(const QString &name) const;
    void setContentStyle(const QString &name, CellStyle style);
    CellStyle contentStyle(const QString &name) const;
    QString caption(const QString &name) const;
    void setCaption(const QString &name, const QString &caption);
    // The row's button (addButton) with a new text, as wide as it needs.
    void setButtonText(const QString &name, const QString &text);
    QLineEdit *editor(const QString &name) const;
    int rowOf(const QString &name) const; // -1 when there is no such row

private:
    int appendRow(const QString &name, const QString &caption, CellStyle headerStyle);
    void applyStyle(QTableWidgetItem *item, CellStyle style) const;

    QHash<QString, int> rows_;
    QHash<QString, CellStyle> styles_;
};
