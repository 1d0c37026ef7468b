#pragma once
// TFormLocalKartStudentZORAX_WEB, "Карточка студента": the student types his IKS and
// surname, presses "Войти", and "Продолжить" once the three checks pass.

#include "sign_in.h"
#include "ui/vertical_grid.h"

#include <QDialog>

class QPushButton;

class TFormLocalKartStudentZORAX_WEB : public QDialog
{
    Q_OBJECT
public:
    TFormLocalKartStudentZORAX_WEB(SessionState &state, MainConnection &connection, Messenger &messenger,
                                   QWidget *parent = nullptr);
    ~TFormLocalKartStudentZORAX_WEB() override;

    VerticalGrid *oVG_KartStud = nullptr;
    QPushButton *oVG_KartStud_Authen = nullptr; // "Войти"
    QPushButton *oSkinSpeedButton_Ok = nullptr;
    QPushButton *oSkinSpeedButton_Cancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void oVG_KartStud_AuthenEditPropertiesButtonClick();
    void oSkinSpeedButton_OkClick();
    void oSkinSpeedButton_CancelClick();
    void SetContentStyle(bool lError);
    void SetContentStyleSemestr(bool lError);

    SignInCheck check_;
    Messenger &messenger_;
};
