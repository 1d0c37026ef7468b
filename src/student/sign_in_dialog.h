#pragma once
// SignInDialog, "Карточка студента": the student types his IKS and
// surname, presses "Войти", and "Продолжить" once the three checks pass. The checks are not the
// dialog's: it asks for them (checkWanted, continueWanted) and shows what comes back.

#include "sign_in.h"
#include "records/messenger.h"
#include "ui/vertical_grid.h"

#include <memory>

#include <QDialog>

class QLabel;
class QPushButton;
class ServerWait;

class SignInDialog : public QDialog
{
    Q_OBJECT
public:
    SignInDialog(Messenger &messenger, QWidget *parent = nullptr);
    ~SignInDialog() override;

    VerticalGrid *card = nullptr;
    QPushButton *signInButton = nullptr; // "Войти"
    QPushButton *continueButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QLabel *waitLabel = nullptr; // what the dialog waits for, while it waits

    // The answer to a "Войти": the card, its notices and the next step; the wait ends.
    void showCheck(const SignInCheck::Report &out);

Q_SIGNALS:
    // "Войти" with the IKS and surname as typed: showCheck() answers.
    void checkWanted(const QString &iks, const QString &surname);
    // "Продолжить" for the IKS the card shows: accept() follows when the student is let in.
    void continueWanted(const QString &iks);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void checkStudent();
    void proceed();
    void markSpecialityRows(bool inError);
    void markCourseRow(bool inError);

    Messenger &messenger_;
    std::shared_ptr<ServerWait> wait_; // from "Войти" to its answer
};
