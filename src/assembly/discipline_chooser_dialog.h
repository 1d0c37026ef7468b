#pragma once
// DisciplineChooserDialog, "Выберите дисциплину": the disciplines of today, grouped by status;
// "Запустить..." on a row that may be taken starts the test. The list and the start are not the
// dialog's: it shows the rows it is handed and asks for the row chosen (startWanted).

#include "discipline_chooser.h"
#include "discipline_model.h"
#include "records/display_language.h"
#include "records/records.h"

#include <QDialog>
#include <QTreeView>

#include <memory>

class QLabel;
class QPushButton;
class ServerWait;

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
    // signedIn: whose list it is, which says its language. It opens waiting for its rows.
    explicit DisciplineChooserDialog(const SignedInStudent &signedIn, QWidget *parent = nullptr);
    ~DisciplineChooserDialog() override;

    FocusVetoTreeView *disciplineTree = nullptr;
    DisciplineModel *disciplineModel = nullptr;
    QPushButton *cancelButton = nullptr;
    QLabel *waitLabel = nullptr; // what the window waits for, while it waits

    // The "Запустить..." button of a data row (by its index in the eligibility list).
    QPushButton *runButton(int resultRow) const;

    // The language of the list's columns and status texts, instead of the department's.
    void setLanguage(DisplayLanguage language);
    // Today's eligibility list.
    void showDisciplines(const ResultSet &rows);
    // Whether the server is being waited for (the list, a draw): the list takes no key meanwhile.
    void setWaiting(bool waiting);

Q_SIGNALS:
    // "Запустить..." (or Enter) on the row of the eligibility list.
    void startWanted(int resultRow);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void showLanguageColumns(const ResultSet &rows, const QString &suffix);
    void fitColumns(int runColumn, int buttonWidth);
    void startDiscipline(int resultRow);

    QString languageSuffix_;
    std::shared_ptr<ServerWait> wait_;
};
