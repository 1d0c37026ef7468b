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
    personalSplitter_ = new QSplitter(Qt::Horizontal, this);
    personalSplitter_->setObjectName(QStringLiteral("personalSplitter"));
    personalSplitter_->setHandleWidth(3);

    auto *left = new QWidget(personalSplitter_);
    card_ = new PersonalCard(left);
    historyGrid_ = new GridView(left);
    historyGrid_->setObjectName(QStringLiteral("historyGrid"));
    historyModel_ = new ResultSetModel(historyColumns(), this);
    historyModel_->setObjectName(QStringLiteral("historyModel"));
    historyGrid_->setModel(historyModel_);
    historyModel_->applyLayout(historyGrid_);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(3);
    leftLayout->addWidget(card_);
    leftLayout->addWidget(historyGrid_, 1);

    detailGrid_ = new GridView(personalSplitter_);
    detailGrid_->setObjectName(QStringLiteral("detailGrid"));
    detailModel_ = new DetailModel(this);
    detailModel_->setObjectName(QStringLiteral("detailModel"));
    detailGrid_->setModel(detailModel_);
    detailModel_->applyLayout(detailGrid_);
    connect(historyGrid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                runGuarded([&] { historyRowChanged(current, previous); });
            });

    personalSplitter_->setStretchFactor(0, 1);
    personalSplitter_->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(personalSplitter_);
}

void PersonalTab::showLanguage(DisplayLanguage language)
{
    if (language == DisplayLanguage::None)
        return;
    const QString shown = languageSuffix(language);
    for (const QString &suffix : languageSuffixes()) {
        historyModel_->setColumnVisible(historyGrid_, QString(QStringLiteral("history_alldis") + suffix),
                                        suffix == shown);
        historyModel_->setColumnVisible(historyGrid_, QString(QStringLiteral("history_namelang") + suffix),
                                        suffix == shown);
    }
}

void PersonalTab::showMeasures(Measures measures)
{
    if (measures == Measures::Keep)
        return;
    for (const QString &name : pointColumns())
        historyModel_->setColumnVisible(historyGrid_, name, measures == Measures::ByPoints);
    for (const QString &name : questionColumns())
        historyModel_->setColumnVisible(historyGrid_, name, measures == Measures::ByQuestions);
}

void PersonalTab::showResults(ResultSet results)
{
    detailModel_->clear();
    historyModel_->setResultSet(std::move(results));
    balanced_ = false;
    historyWidth_ = fitShownColumns(historyGrid_, historyGrid_->horizontalHeader(), historyGrid_->verticalHeader());
    detailWidth_ = fitShownColumns(detailGrid_, detailGrid_->horizontalHeader(), detailGrid_->verticalHeader());
    balanceSplitter();
    if (historyModel_->rowCount() > 0)
        historyGrid_->setCurrentIndex(historyModel_->index(0, 0));
}

void PersonalTab::historyRowChanged(const QModelIndex &current, const QModelIndex &)
{
    // The focused result's detail shows from the moment the list is filled, a lone result's too.
    if (!current.isValid())
        return;
    detailModel_->clear();
    detailModel_->fill(historyModel_->resultSet().value(current.row(), u"detailres"));
}

void PersonalTab::balanceSplitter()
{
    const int total = personalSplitter_->width() - personalSplitter_->handleWidth();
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
    personalSplitter_->setSizes({left, total - left});
}

void PersonalTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    balanceSplitter();
}
