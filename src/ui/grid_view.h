#pragma once
// The read-only grid of the client: whole rows selected, no sorting, an indicator column,
// header 32 and rows 22 pixels high, and a text in place of rows when there are none.

#include <QTableView>

class GridView : public QTableView
{
    Q_OBJECT
public:
    explicit GridView(QWidget *parent = nullptr);
    void setEmptyText(const QString &text) { emptyText_ = text; }
    const QString &emptyText() const { return emptyText_; }
    // Stores what an open cell editor holds and closes it.
    void commitEditing();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString emptyText_ = QStringLiteral("Отсутсвуют данные");
};
