#pragma once
// DisciplineChooserDialog, "Выберите дисциплину": the disciplines of today, grouped by status;
// "Запустить..." on a row that may be taken starts the test.

#include "discipline_chooser.h"
#include "discipline_model.h"
#include "test_start.h"
#include "data/database_worker.h"

#include <QDialog>
#include <QTreeView>

class QLabel;
class QPushButton;

// A tree whose current row can only be one the model lets take the focus, and whose groups
// stay expanded.
class FocusVetoTreeView : public QTreeView
{
    Q_OBJECT
public:
    using QTreeView::QTreeView;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void paintEvent(QPaintEvent *event) override; // "Отсутсвуют данные" when there are no rows
};

class DisciplineChooserDialog : public QDialog
{
    Q_OBJECT
public:
    // context: what framed the student's work so far; it is read again with the list.
    // testStarted runs after a test has been drawn: the main window takes it over.
    DisciplineChooserDialog(const SignedInStudent &signedIn, const StudyContext &context, DatabaseWorker &database,
                            Messenger &messenger, std::function<void(DrawnTest)> testStarted,
                            QWidget *parent = nullptr);

    FocusVetoTreeView *disciplineTree = nullptr;
    DisciplineModel *disciplineModel = nullptr;
    QPushButton *cancelButton = nullptr;
    QLabel *waitLabel = nullptr; // what the window waits for, while it waits

    // Asked before a draw: true when the discipline's unfinished test goes on instead.
    std::function<bool(const ResultSet &rows, int resultRow)> resumeInstead;

    // The "Запустить..." button of a data row (by its index in the eligibility list).
    QPushButton *runButton(int resultRow) const;

Q_SIGNALS:
    // The attestation and work settings as the list was read with them.
    void contextRead(const StudyContext &context);

private:
    void loadDisciplines();
    void showDisciplines(const Status &loaded);
    void showStart(Result<StartResult> result);
    void showLanguageColumns(const QString &suffix);
    void fitColumns(int runColumn, int buttonWidth);
    void startDiscipline(int resultRow);

    DatabaseWorker &database_;
    Messenger &messenger_;
    DisciplineChooser chooser_;
    std::function<void(DrawnTest)> testStarted_;
};
