#include "personal_tab.h"

#include "ui/action_guard.h"

#include "results/detail_model.h"
#include "results/results_columns.h"
#include "ui/column_fit.h"
#include "ui/grid_view.h"
#include "ui/result_set_model.h"

#include <QHeaderView>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

PersonalTab::PersonalTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("personalTab"));
    personalSplitter = new QSplitter(Qt::Horizontal, this);
    personalSplitter->setObjectName(QStringLiteral("personalSplitter"));
    personalSplitter->setHandleWidth(3);

    auto *left = new QWidget(personalSplitter);
    card = new PersonalCard(left);
    historyGrid = new GridView(left);
    historyGrid->setObjectName(QStringLiteral("historyGrid"));
    historyModel = new ResultSetModel(historyColumns(), this);
    historyGrid->setModel(historyModel);
    historyModel->applyLayout(historyGrid);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(3);
    leftLayout->addWidget(card);
    leftLayout->addWidget(historyGrid, 1);

    detailGrid = new GridView(personalSplitter);
    detailGrid->setObjectName(QStringLiteral("detailGrid"));
    detailModel = new DetailModel(this);
    detailGrid->setModel(detailModel);
    detailModel->applyLayout(detailGrid);
    connect(historyGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                runGuarded([&] { historyRowChanged(current, previous); });
            });

    personalSplitter->setStretchFactor(0, 1);
    personalSplitter->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(personalSplitter);
}

void PersonalTab::showLanguage(DisplayLanguage language)
{
    if (language == DisplayLanguage::None)
        return;
    const QString shown = languageSuffix(language);
    for (const QString &suffix : languageSuffixes()) {
        historyModel->setColumnVisible(historyGrid, QString(QStringLiteral("history_alldis") + suffix),
                                       suffix == shown);
        historyModel->setColumnVisible(historyGrid, QString(QStringLiteral("history_namelang") + suffix),
                                       suffix == shown);
    }
}

void PersonalTab::showMeasures(Measures measures)
{
    if (measures == Measures::Keep)
        return;
    for (const QString &name : pointColumns())
        historyModel->setColumnVisible(historyGrid, name, measures == Measures::ByPoints);
    for (const QString &name : questionColumns())
        historyModel->setColumnVisible(historyGrid, name, measures == Measures::ByQuestions);
}

void PersonalTab::showResults(ResultSet results)
{
    detailModel->clear();
    historyModel->setResultSet(std::move(results));
    balanced_ = false;
    historyWidth_ = fitShownColumns(historyGrid, historyGrid->horizontalHeader(), historyGrid->verticalHeader());
    detailWidth_ = fitShownColumns(detailGrid, detailGrid->horizontalHeader(), detailGrid->verticalHeader());
    balanceSplitter();
    if (historyModel->rowCount() > 0)
        historyGrid->setCurrentIndex(historyModel->index(0, 0));
}

void PersonalTab::historyRowChanged(const QModelIndex &current, const QModelIndex &)
{
    // The focused result's detail shows from the moment the list is filled, a lone result's too.
    if (!current.isValid())
        return;
    detailModel->clear();
    detailModel->fill(historyModel->resultSet().value(current.row(), u"detailres"));
}

void PersonalTab::balanceSplitter()
{
    const int total = personalSplitter->width() - personalSplitter->handleWidth();
    if (balanced_ || historyWidth_ <= 0 || total <= 0 || !isVisible())
        return;
    balanced_ = true; // once per filling: a splitter the student moved stays where it is
    // Both grids whole when the room allows, the spare room shared. Else the list stays whole
    // while the detail keeps kDetailRoom (it scrolls, its topics are long), and only then does
    // each give up its share.
    constexpr int kDetailRoom = 400;
    const int spare = total - historyWidth_ - detailWidth_;
    const int shared = int(qint64(total) * historyWidth_ / (historyWidth_ + detailWidth_));
    const int left =
        spare >= 0 ? historyWidth_ + spare / 2 : std::max(shared, std::min(historyWidth_, total - kDetailRoom));
    personalSplitter->setSizes({left, total - left});
}

void PersonalTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    balanceSplitter();
}
