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
    QString emptyText() const;
    // Stores what an open cell editor holds and closes it.
    void commitEditing();

protected:
    void paintEvent(QPaintEvent *event) override;
    // The headers and the empty text read again in the new language.
    void changeEvent(QEvent *event) override;

private:
    QString emptyText_; // empty: "Отсутсвуют данные" in the current language
};
