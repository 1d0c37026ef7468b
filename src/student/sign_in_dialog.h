#pragma once
// SignInDialog, "Карточка студента": the student types his IKS and
// surname, presses "Войти", and "Продолжить" once the three checks pass.

#include "sign_in.h"
#include "data/database_worker.h"
#include "ui/vertical_grid.h"

#include <QDialog>

class QLabel;
class QPushButton;

class SignInDialog : public QDialog
{
    Q_OBJECT
public:
    SignInDialog(DatabaseWorker &database, Messenger &messenger, QWidget *parent = nullptr);
    ~SignInDialog() override;

    VerticalGrid *card = nullptr;
    QPushButton *signInButton = nullptr; // "Войти"
    QPushButton *continueButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QLabel *waitLabel = nullptr; // what the dialog waits for, while it waits

    // The student "Продолжить" let in; nothing after any other way out.
    const std::optional<SignedInStudent> &signedIn() const { return signedIn_; }

public Q_SLOTS:
    // Every way out but "Продолжить" (Escape, the caption's close button, "Отмена") signs nobody in.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void checkStudent();
    void showCheck(const SignInCheck::Report &out);
    void proceed();
    void cancelSignIn();
    void markSpecialityRows(bool inError);
    void markCourseRow(bool inError);

    DatabaseWorker &database_;
    SignInCheck check_;
    Messenger &messenger_;
    std::optional<SignedInStudent> signedIn_;
};
