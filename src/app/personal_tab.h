#pragma once
// The tab "Личные данные": the personal card and the results list on the left, the detail of
// the focused result on the right.

#include "student/personal_card.h"

#include <QWidget>

class GridView;
class QSplitter;
class ResultSetModel;
class DetailModel;

class PersonalTab : public QWidget
{
    Q_OBJECT
public:
    explicit PersonalTab(QWidget *parent = nullptr);

    // Switches the language columns of the results list; None keeps them.
    void showLanguage(DisplayLanguage language);
    void showMeasures(Measures measures);

    // Shows the saved results; the first takes the focus without showing its detail.
    void showResults(ResultSet results);
    // The student's card on the left.
    PersonalCard &card() const { return *card_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void balanceSplitter();

    QSplitter *personalSplitter_ = nullptr;
    PersonalCard *card_ = nullptr;
    GridView *historyGrid_ = nullptr;
    ResultSetModel *historyModel_ = nullptr;
    GridView *detailGrid_ = nullptr;
    DetailModel *detailModel_ = nullptr;
    void historyRowChanged(const QModelIndex &current, const QModelIndex &previous);

    int historyWidth_ = 0; // the grids' widths without scrolling, once they are filled
    int detailWidth_ = 0;
    bool balanced_ = false;
};
