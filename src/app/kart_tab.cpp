/*
 * Lays out a splitter with the personal card over the results list on the left and the detail grid
 * on the right. Loading results empties the detail; moving from one result to another fills it
 * from the detailres field of the new row. Language and measure settings do no more than show or
 * hide columns of the results list.
 */
#include "kart_tab.h"

#include "results/detail_model.h"
#include "results/results_columns.h"
#include "ui/grid_view.h"
#include "ui/result_set_model.h"

#include <QSplitter>
#include <QVBoxLayout>

KartTab::KartTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("oTabSheetKart"));
    RzSplitterKart = new QSplitter(Qt::Horizontal, this);
    RzSplitterKart->setObjectName(QStringLiteral("RzSplitterKart"));
    RzSplitterKart->setHandleWidth(3);

    // Widgets created with the splitter as parent become its panes in order of creation, so this
    // one has to come before oViewDetail.
    auto *left = new QWidget(RzSplitterKart);
    oVG_Kart = new PersonalCard(left);
    oView_TempRes = new GridView(left);
    oView_TempRes->setObjectName(QStringLiteral("oView_TempRes"));
    oDataSource_TempRes = new ResultSetModel(tempResColumns(), this);
    oView_TempRes->setModel(oDataSource_TempRes);
    oDataSource_TempRes->applyLayout(oView_TempRes);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(3);
    leftLayout->addWidget(oVG_Kart);
    leftLayout->addWidget(oView_TempRes, 1);

    oViewDetail = new GridView(RzSplitterKart);
    oViewDetail->setObjectName(QStringLiteral("oViewDetail"));
    oDataSource_Detail = new DetailModel(this);
    oViewDetail->setModel(oDataSource_Detail);
    oDataSource_Detail->applyLayout(oViewDetail);
    // setModel() gives the view a new selection model, so the connection has to follow it.
    connect(oView_TempRes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &KartTab::oView_TempResFocusedRecordChanged);

    RzSplitterKart->setStretchFactor(0, 1);
    RzSplitterKart->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RzSplitterKart);
}

void KartTab::showLanguage(DisplayLanguage language)
{
    if (language == DisplayLanguage::None)
        return;
    const QString shown = languageSuffix(language);
    for (const QString &suffix : languageSuffixes()) {
        oDataSource_TempRes->setColumnVisible(oView_TempRes, QString(QStringLiteral("oView_TempRes_alldis") + suffix), suffix == shown);
        oDataSource_TempRes->setColumnVisible(oView_TempRes, QString(QStringLiteral("oView_TempRes_namelang") + suffix), suffix == shown);
    }
}

void KartTab::showMeasures(Measures measures)
{
    if (measures == Measures::Keep)
        return;
    // The two sets are switched separately: ByBall shows the first and hides the second, and ByVop
    // does the reverse.
    for (const QString &name : ballColumns())
        oDataSource_TempRes->setColumnVisible(oView_TempRes, name, measures == Measures::ByBall);
    for (const QString &name : vopColumns())
        oDataSource_TempRes->setColumnVisible(oView_TempRes, name, measures == Measures::ByVop);
}

void KartTab::showResults(ResultSet results)
{
    oDataSource_Detail->clear();
    oDataSource_TempRes->setResultSet(std::move(results));
    // The row focused here has no valid predecessor, so the handler below returns early and the
    // detail stays empty.
    if (oDataSource_TempRes->rowCount() > 0)
        oView_TempRes->setCurrentIndex(oDataSource_TempRes->index(0, 0));
}

void KartTab::oView_TempResFocusedRecordChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The first focusing after the list opened, and the loss of focus, change nothing.
    if (!current.isValid() || !previous.isValid())
        return;
    oDataSource_Detail->clear();
    // The view shows the model directly, with no proxy between them, so the view's row is also the
    // row of the result set.
    oDataSource_Detail->fill(oDataSource_TempRes->resultSet().value(current.row(), u"detailres"));
}
