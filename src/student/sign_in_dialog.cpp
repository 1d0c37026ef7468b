#include "sign_in_dialog.h"

#include "ui/action_guard.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TFormLocalKartStudentZORAX_WEB::TFormLocalKartStudentZORAX_WEB(SessionState &state, MainConnection &connection,
                                                               Messenger &messenger, QWidget *parent)
    : QDialog(parent), check_(state, connection), messenger_(messenger)
{
    setObjectName(QStringLiteral("FormLocalKartStudentZORAX_WEB"));
    setWindowTitle(QStringLiteral("Карточка студента"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // 494 high would cut the buttons at 470 + 28 short; the client area grows to hold them.
    setFixedSize(804, 502);

    oVG_KartStud = new VerticalGrid(164, this);
    oVG_KartStud->setObjectName(QStringLiteral("oVG_KartStud"));
    oVG_KartStud->setGeometry(3, 3, 798, 461);
    QFont bold = oVG_KartStud->font();
    bold.setBold(true);
    oVG_KartStud->setFont(bold);

    VerticalGrid *g = oVG_KartStud;
    g->addCategory(QStringLiteral("Личные данные студента"));
    // The IKS caption mixes Latin and Cyrillic letters, as institutions know it.
    QLineEdit *iks = g->addEdit(QStringLiteral("oVG_KartStud_IKS"), QStringLiteral("* ИКC - CЖК - ICS"), 7, CellStyle::Header);
    QLineEdit *fam = g->addEdit(QStringLiteral("oVG_KartStud_Fam"), QStringLiteral("* Фамилия"), 50, CellStyle::Header);
    g->addEdit(QStringLiteral("oVG_KartStud_Ima"), QStringLiteral("* Имя"), 50, CellStyle::Header);
    g->addEdit(QStringLiteral("oVG_KartStud_Otch"), QStringLiteral("* Отчество"), 50, CellStyle::Header);
    g->setRowVisible(QStringLiteral("oVG_KartStud_Ima"), false);
    g->setRowVisible(QStringLiteral("oVG_KartStud_Otch"), false);
    oVG_KartStud_Authen = g->addButton(QStringLiteral("oVG_KartStud_Authen"), QStringLiteral("Войти"), CellStyle::RowID);
    g->addCategory(QStringLiteral("Информация о специальности"));
    const std::pair<const char *, const char *> rows[] = {
        {"oVG_KartStud_allspec_ru", "Специальность"},      {"oVG_KartStud_namesrok_ru", "Срок обучения"},
        {"oVG_KartStud_otdelenie_ru", "Отделение"},        {"oVG_KartStud_nameformobuch_ru", "Форма обучения"},
        {"oVG_KartStud_allspec_kz", "Мамаңдығы"},          {"oVG_KartStud_namesrok_kz", "Оқу мерзімі"},
        {"oVG_KartStud_otdelenie_kz", "Бөлімі"},           {"oVG_KartStud_nameformobuch_kz", "Оқу түрі"},
        {"oVG_KartStud_allspec_eng", "Special"},           {"oVG_KartStud_namesrok_eng", "Education period"},
        {"oVG_KartStud_otdelenie_eng", "Education language"}, {"oVG_KartStud_nameformobuch_eng", "Form of education"},
        {"oVG_KartStud_num_kurs", "Курс | Курсы | Course"}};
    for (const auto &[name, caption] : rows)
        g->addText(QString::fromUtf8(name), QString::fromUtf8(caption), CellStyle::Header);

    iks->installEventFilter(this);
    for (QLineEdit *edit : {iks, fam})
        connect(edit, &QLineEdit::returnPressed, this,
                guarded([this] { oVG_KartStud_AuthenEditPropertiesButtonClick(); }));

    oSkinSpeedButton_Ok = new QPushButton(QStringLiteral("Продолжить"), this);
    oSkinSpeedButton_Ok->setObjectName(QStringLiteral("oSkinSpeedButton_Ok"));
    oSkinSpeedButton_Ok->setGeometry(168, 470, 137, 28);
    oSkinSpeedButton_Ok->setEnabled(false);
    oSkinSpeedButton_Cancel = new QPushButton(QStringLiteral("Отмена"), this);
    oSkinSpeedButton_Cancel->setObjectName(QStringLiteral("oSkinSpeedButton_Cancel"));
    oSkinSpeedButton_Cancel->setGeometry(311, 470, 106, 28);
    for (QPushButton *b : {oSkinSpeedButton_Ok, oSkinSpeedButton_Cancel})
        b->setAutoDefault(false);

    connect(oVG_KartStud_Authen, &QPushButton::clicked, this,
            guarded([this] { oVG_KartStud_AuthenEditPropertiesButtonClick(); }));
    connect(oSkinSpeedButton_Ok, &QPushButton::clicked, this, guarded([this] { oSkinSpeedButton_OkClick(); }));
    connect(oSkinSpeedButton_Cancel, &QPushButton::clicked, this, guarded([this] { oSkinSpeedButton_CancelClick(); }));
    iks->setFocus();
}

TFormLocalKartStudentZORAX_WEB::~TFormLocalKartStudentZORAX_WEB()
{
    check_.close();
}

bool TFormLocalKartStudentZORAX_WEB::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == oVG_KartStud->editor(QStringLiteral("oVG_KartStud_IKS"))) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Keys without a character (arrows, Delete) move or edit as usual.
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return false;
        if (!text.isEmpty() && text.at(0).isPrint() && !iksKeyAccepted(text.at(0)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormLocalKartStudentZORAX_WEB::closeEvent(QCloseEvent *event)
{
    check_.close();
    QDialog::closeEvent(event);
}

void TFormLocalKartStudentZORAX_WEB::oVG_KartStud_AuthenEditPropertiesButtonClick()
{
    const SignInCheck::Outcome out = check_.check(oVG_KartStud->value(QStringLiteral("oVG_KartStud_IKS")),
                                                  oVG_KartStud->value(QStringLiteral("oVG_KartStud_Fam")));
    if (out.specialityError)
        SetContentStyle(*out.specialityError);
    if (out.courseError)
        SetContentStyleSemestr(*out.courseError);
    for (const auto &[row, value] : out.rows)
        oVG_KartStud->setValue(row, value);
    if (out.enableContinue)
        oSkinSpeedButton_Ok->setEnabled(true);
    if (!out.message.isEmpty())
        messenger_.error(out.message);
    if (out.focusIks)
        oVG_KartStud->editor(QStringLiteral("oVG_KartStud_IKS"))->setFocus();
}

void TFormLocalKartStudentZORAX_WEB::oSkinSpeedButton_OkClick()
{
    if (check_.accept(oVG_KartStud->value(QStringLiteral("oVG_KartStud_IKS"))))
        accept();
}

void TFormLocalKartStudentZORAX_WEB::oSkinSpeedButton_CancelClick()
{
    check_.cancel();
    reject();
}

void TFormLocalKartStudentZORAX_WEB::SetContentStyle(bool lError)
{
    for (const QString &row : specialityRowNames())
        oVG_KartStud->setContentStyle(row, lError ? CellStyle::Error1 : CellStyle::TreeBack);
}

void TFormLocalKartStudentZORAX_WEB::SetContentStyleSemestr(bool lError)
{
    oVG_KartStud->setContentStyle(kCourseRow, lError ? CellStyle::Error1 : CellStyle::TreeBack);
}
