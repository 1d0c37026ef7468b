#include "discipline_chooser_dialog.h"

#include "ui/action_guard.h"
#include "ui/column_fit.h"
#include "ui/server_wait.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

// The selection model has already moved when this is called, so a forbidden row cannot be refused,
// only undone. The old row is restored if it was allowed itself, otherwise the tree is left with
// no current row.
void FocusVetoTreeView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (current.isValid() && !current.data(DisciplineModel::CanFocusRole).toBool()) {
        const QModelIndex back =
            previous.isValid() && previous.data(DisciplineModel::CanFocusRole).toBool() ? previous : QModelIndex();
        // Put the old row back once this change has finished.
        QMetaObject::invokeMethod(
            this,
            [this, back] {
                selectionModel()->setCurrentIndex(back,
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            },
            Qt::QueuedConnection);
        return;
    }
    QTreeView::currentChanged(current, previous);
}

void FocusVetoTreeView::paintEvent(QPaintEvent *event)
{
    QTreeView::paintEvent(event);
    if (model() && model()->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     DisciplineChooserDialog::tr("Отсутсвуют данные"));
}

DisciplineChooserDialog::DisciplineChooserDialog(const SignedInStudent &signedIn, QWidget *parent)
    : QDialog(parent), languageSuffix_(languageSuffixOf(signedIn.trajectory.nameotdelenie_ru))
{
    setObjectName(QStringLiteral("disciplineChooserDialog"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(773, 402);

    disciplineTree = new FocusVetoTreeView(this);
    disciplineTree->setObjectName(QStringLiteral("disciplineTree"));
    disciplineTree->setRootIsDecorated(false);
    disciplineTree->setItemsExpandable(false);
    disciplineTree->setExpandsOnDoubleClick(false);
    disciplineTree->setUniformRowHeights(true);
    disciplineTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    disciplineTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    disciplineTree->setSortingEnabled(false);
    disciplineTree->header()->setFixedHeight(32);
    disciplineTree->header()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    disciplineTree->header()->setStretchLastSection(false);
    disciplineTree->setStyleSheet(QStringLiteral("QTreeView::item { height: 22px; }"));
    disciplineModel = new DisciplineModel(this);
    disciplineTree->setModel(disciplineModel);

    cancelButton = new QPushButton(this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setFixedHeight(25);
    cancelButton->setMinimumWidth(75); // wider where its language needs it
    // Enter on a row starts that row's discipline, as its "Запустить..." would; it must not
    // fall through to "Отмена". Escape still cancels.
    cancelButton->setAutoDefault(false);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(disciplineTree, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        runGuarded([&] {
            if (index.data(DisciplineModel::CanFocusRole).toBool())
                startDiscipline(disciplineModel->dataRow(index));
        });
    });
    // The grid follows the window on all four sides; "Отмена" keeps to the bottom right.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 11, 6);
    layout->setSpacing(4);
    layout->addWidget(disciplineTree, 1);
    auto *buttons = new QHBoxLayout;
    waitLabel = new QLabel(this);
    waitLabel->setObjectName(QStringLiteral("waitLabel"));
    buttons->addWidget(waitLabel);
    buttons->addStretch(1);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);

    // The keys belong to the list from the first moment, also while it is read (the wait keeps them
    // off "Отмена", which would take them next).
    disciplineTree->setFocus(Qt::OtherFocusReason);
    // Every column starts hidden; showLanguageColumns shows them when the list is there.
    for (int c = 0; c < disciplineModel->columnCount(); ++c)
        disciplineTree->setColumnHidden(c, true);
    setWaiting(true);
    retranslate();
}

void DisciplineChooserDialog::retranslate()
{
    setWindowTitle(tr("Выберите дисциплину"));
    cancelButton->setText(tr("Отмена"));
    for (QPushButton *run : findChildren<QPushButton *>())
        if (run != cancelButton) {
            run->setText(tr("Запустить..."));
            run->setToolTip(tr("Запустить..."));
        }
}

void DisciplineChooserDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void DisciplineChooserDialog::setLanguage(DisplayLanguage language)
{
    if (language != DisplayLanguage::None)
        languageSuffix_ = languageSuffix(language);
}

DisciplineChooserDialog::~DisciplineChooserDialog() = default;

void DisciplineChooserDialog::setWaiting(bool waiting)
{
    wait_ = waiting ? std::make_shared<ServerWait>(this, waitLabel, std::initializer_list<QObject *>{disciplineTree})
                    : nullptr;
}

void DisciplineChooserDialog::showDisciplines(const ResultSet &rows)
{
    runGuarded([&] { showLanguageColumns(rows, languageSuffix_); });
}

void DisciplineChooserDialog::showLanguageColumns(const ResultSet &rows, const QString &suffix)
{
    DisciplineModel *model = disciplineModel;
    // The batch writes its Russian into every language's column: another language reads the code.
    model->setRows(rows, suffix.isEmpty() ? QString() : QStringLiteral("discheck") + suffix,
                   !suffix.isEmpty() && suffix != languageSuffix(DisplayLanguage::Ru));
    QStringList shown{QStringLiteral("chooser_RUN"), QStringLiteral("chooser_fio_prepod")};
    if (!suffix.isEmpty())
        shown << QStringLiteral("chooser_name_dis") + suffix << QStringLiteral("chooser_code_dis") + suffix
              << QStringLiteral("chooser_namelang") + suffix;
    for (int c = 0; c < model->columnCount(); ++c) {
        const GridColumn &column = model->columns()[std::size_t(c)];
        disciplineTree->setColumnHidden(c, !shown.contains(column.name));
        disciplineTree->setColumnWidth(c, column.width);
    }
    // Display order: the run column first, then code, name, language, teacher.
    QHeaderView *header = disciplineTree->header();
    int visual = 0;
    for (const QString &name : {QStringLiteral("chooser_RUN"), QStringLiteral("chooser_code_dis") + suffix,
                                QStringLiteral("chooser_name_dis") + suffix,
                                QStringLiteral("chooser_namelang") + suffix, QStringLiteral("chooser_fio_prepod")}) {
        const int logical = model->columnOf(name);
        if (logical >= 0)
            header->moveSection(header->visualIndex(logical), visual++);
    }
    disciplineTree->expandAll();
    const int runColumn = model->columnOf(u"chooser_RUN");
    int buttonWidth = 0;
    const auto addButtons = [&](const QModelIndex &parent) {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex index = model->index(r, runColumn, parent);
            const int resultRow = model->dataRow(index);
            if (resultRow < 0) {
                disciplineTree->setFirstColumnSpanned(r, parent, true);
                continue;
            }
            auto *button = new QPushButton(tr("Запустить..."));
            button->setObjectName(QStringLiteral("run%1").arg(resultRow));
            button->setToolTip(tr("Запустить..."));
            // A row that may not be taken cannot be started from its own button either.
            button->setEnabled(index.data(DisciplineModel::CanFocusRole).toBool());
            connect(button, &QPushButton::clicked, this, guarded([this, resultRow] { startDiscipline(resultRow); }));
            disciplineTree->setIndexWidget(index, button);
            button->ensurePolished();
            buttonWidth = std::max(buttonWidth, button->sizeHint().width());
        }
    };
    if (model->grouped()) {
        addButtons({});
        for (int g = 0; g < model->rowCount(); ++g)
            addButtons(model->index(g, 0));
    } else {
        addButtons({});
    }
    fitColumns(runColumn, buttonWidth);
    // The first data row under the first group (the second row of a flat list) takes the
    // focus when it may.
    const QModelIndex first = model->grouped() ? model->index(0, 0, model->index(0, 0)) : model->index(1, 0);
    if (first.isValid() && first.data(DisciplineModel::CanFocusRole).toBool())
        disciplineTree->setCurrentIndex(first);
}

// Fits the run column to its buttons, then the others, and widens the window if the columns need
// it. The run column goes first, so that its new width is there when the columns are fitted and
// added up.
void DisciplineChooserDialog::fitColumns(int runColumn, int buttonWidth)
{
    QHeaderView *header = disciplineTree->header();
    // The run column holds buttons over its cells, and a group's caption spans the row from it:
    // the button is what must fit there, beside the indentation of a row under its group.
    const int indent = disciplineModel->grouped() ? disciplineTree->indentation() : 0;
    // A button of 90 under an indentation of 20 needs 114 pixels; a column of 80 grows to that,
    // while one of 150 stays as it is.
    header->resizeSection(runColumn, std::max(header->sectionSize(runColumn), buttonWidth + indent + 4));
    const int total = fitShownColumns(disciplineTree, header, nullptr, runColumn);
    const QMargins margins = layout()->contentsMargins();
    const int wanted = total + margins.left() + margins.right();
    // At most 95 percent of the free screen width is used. Columns of 1000 with the margins 8 and
    // 11 want 1019, but a screen 1024 wide allows 972. A window that is already wide enough is
    // left alone, and the height does not change.
    const int room = screen()->availableGeometry().width() * 95 / 100;
    if (wanted > width())
        resize(std::min(wanted, room), height());
}

QPushButton *DisciplineChooserDialog::runButton(int resultRow) const
{
    // The search goes through all descendants and gives null when the row has no button, as before
    // the list has arrived.
    return findChild<QPushButton *>(QStringLiteral("run%1").arg(resultRow));
}

void DisciplineChooserDialog::startDiscipline(int resultRow)
{
    Q_EMIT startWanted(resultRow);
}
