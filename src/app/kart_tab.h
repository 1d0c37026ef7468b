#pragma once
// The tab "Личные данные": the personal card and the results list on the left, the detail of
// the focused result on the right.

#include "student/personal_card.h"

#include <QWidget>

class GridView;
class QSplitter;
class ResultSetModel;
class DetailModel;

class KartTab : public QWidget
{
    Q_OBJECT
public:
    explicit KartTab(QWidget *parent = nullptr);

    // Switches the language columns of the results list; None keeps them.
    void showLanguage(DisplayLanguage language);
    void showMeasures(Measures measures);

    QSplitter *RzSplitterKart = nullptr;
    PersonalCard *oVG_Kart = nullptr;
    GridView *oView_TempRes = nullptr;
    ResultSetModel *oDataSource_TempRes = nullptr;
    GridView *oViewDetail = nullptr;
    DetailModel *oDataSource_Detail = nullptr;

    // Shows the saved results; the first takes the focus without showing its detail.
    void showResults(ResultSet results);

private:
    void oView_TempResFocusedRecordChanged(const QModelIndex &current, const QModelIndex &previous);
};
