#include "sign_in_dialog.h"

#include "ui/action_guard.h"
#include "ui/server_wait.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

SignInDialog::SignInDialog(Messenger &messenger, QWidget *parent) : QDialog(parent), messenger_(messenger)
{
    setObjectName(QStringLiteral("signInDialog"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // 494 high would cut the buttons at 470 + 28 short; the client area grows to hold them.
    setFixedSize(804, 502);

    card = new VerticalGrid(164, this);
    card->setObjectName(QStringLiteral("card"));
    card->setGeometry(3, 3, 798, 461);
    QFont bold = card->font();
    bold.setBold(true);
    card->setFont(bold);

    VerticalGrid *g = card;
    g->addCategory({}, QStringLiteral("personalCategory"));
    // The IKS caption mixes Latin and Cyrillic letters, as institutions know it.
    QLineEdit *iks = g->addEdit(QStringLiteral("iks"), QStringLiteral("* ИКC - CЖК - ICS"), 7, CellStyle::Header);
    QLineEdit *fam = g->addEdit(QStringLiteral("surname"), {}, 50, CellStyle::Header);
    g->addEdit(QStringLiteral("firstName"), {}, 50, CellStyle::Header);
    g->addEdit(QStringLiteral("patronymic"), {}, 50, CellStyle::Header);
    g->setRowVisible(QStringLiteral("firstName"), false);
    g->setRowVisible(QStringLiteral("patronymic"), false);
    signInButton = g->addButton(QStringLiteral("signInButton"), {}, CellStyle::RowID);
    g->addCategory({}, QStringLiteral("specialityCategory"));
    // The rows of the three languages' data keep their own captions: the student's language is not known yet.
    const std::pair<const char *, const char *> rows[] = {{"speciality_ru", "Специальность"},
                                                          {"studyPeriod_ru", "Срок обучения"},
                                                          {"department_ru", "Отделение"},
                                                          {"studyForm_ru", "Форма обучения"},
                                                          {"speciality_kz", "Мамаңдығы"},
                                                          {"studyPeriod_kz", "Оқу мерзімі"},
                                                          {"department_kz", "Бөлімі"},
                                                          {"studyForm_kz", "Оқу түрі"},
                                                          {"speciality_eng", "Special"},
                                                          {"studyPeriod_eng", "Education period"},
                                                          {"department_eng", "Education language"},
                                                          {"studyForm_eng", "Form of education"},
                                                          {"course", "Курс | Курсы | Course"}};
    for (const auto &[name, caption] : rows)
        g->addText(QString::fromUtf8(name), QString::fromUtf8(caption), CellStyle::Header);

    iks->installEventFilter(this);
    // A paste obeys the keys' rule too.
    iks->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9%'\\s]*")), iks));
    for (QLineEdit *edit : {iks, fam})
        connect(edit, &QLineEdit::returnPressed, this, guarded([this] { checkStudent(); }));

    continueButton = new QPushButton(this);
    continueButton->setObjectName(QStringLiteral("continueButton"));
    continueButton->setGeometry(168, 470, 137, 28);
    continueButton->setEnabled(false);
    cancelButton = new QPushButton(this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(311, 470, 106, 28);
    for (QPushButton *b : {continueButton, cancelButton})
        b->setAutoDefault(false);
    waitLabel = new QLabel(this);
    waitLabel->setObjectName(QStringLiteral("waitLabel"));
    waitLabel->setGeometry(425, 470, 370, 28);

    connect(signInButton, &QPushButton::clicked, this, guarded([this] { checkStudent(); }));
    connect(continueButton, &QPushButton::clicked, this, guarded([this] { proceed(); }));
    connect(cancelButton, &QPushButton::clicked, this, guarded([this] { reject(); }));
    retranslate();
    iks->setFocus();
}

void SignInDialog::retranslate()
{
    setWindowTitle(tr("Карточка студента"));
    card->setCaption(QStringLiteral("personalCategory"), tr("Личные данные студента"));
    card->setCaption(QStringLiteral("surname"), tr("* Фамилия"));
    card->setCaption(QStringLiteral("firstName"), tr("* Имя"));
    card->setCaption(QStringLiteral("patronymic"), tr("* Отчество"));
    card->setButtonText(QStringLiteral("signInButton"), tr("Войти"));
    card->setCaption(QStringLiteral("specialityCategory"), tr("Информация о специальности"));
    continueButton->setText(tr("Продолжить"));
    cancelButton->setText(tr("Отмена"));
}

void SignInDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

SignInDialog::~SignInDialog() = default;

bool SignInDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the key before the field gets it: "5" goes through, a letter or a
    // typed space does not. Control characters are not printable and go on to the field, so
    // shortcuts keep working.
    if (event->type() == QEvent::KeyPress && watched == card->editor(QStringLiteral("iks"))) {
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

void SignInDialog::checkStudent()
{
    // A second "Войти" while the first waits would only ask the same again.
    if (!signInButton->isEnabled())
        return;
    const QString iks = card->value(QStringLiteral("iks")), surname = card->value(QStringLiteral("surname"));
    // The wait disables "Войти": its focus would pass to "Отмена", and an impatient second Enter
    // would leave the sign-in. The surname keeps it, where Enter only asks again.
    if (signInButton->hasFocus())
        card->editor(QStringLiteral("surname"))->setFocus();
    // "Продолжить" would read rows that are about to change.
    wait_ =
        std::make_shared<ServerWait>(this, waitLabel, std::initializer_list<QObject *>{signInButton, continueButton});
    Q_EMIT checkWanted(iks, surname);
}

void SignInDialog::showCheck(const SignInCheck::Report &out)
{
    wait_.reset();
    if (!isVisible()) // left meanwhile: nobody reads the card now
        return;
    if (out.specialityError)
        markSpecialityRows(*out.specialityError);
    if (out.courseError)
        markCourseRow(*out.courseError);
    for (const auto &[row, value] : out.rows)
        card->setValue(row, value);
    if (out.specialityNotice)
        for (const QString &row : specialityRowNames())
            card->setValue(row, describe(*out.specialityNotice));
    if (out.courseNotice)
        card->setValue(kCourseRow, describe(*out.courseNotice));
    if (out.enableContinue) {
        continueButton->setEnabled(true);
        // The wait took the focus off "Войти": the next key goes on.
        continueButton->setFocus();
    }
    if (out.message)
        messenger_.error(describe(*out.message));
    if (out.focusIks)
        card->editor(QStringLiteral("iks"))->setFocus();
}

void SignInDialog::proceed()
{
    if (continueButton->isEnabled())
        Q_EMIT continueWanted(card->value(QStringLiteral("iks")));
}

void SignInDialog::markSpecialityRows(bool inError)
{
    // TreeBack is the style of a row without an error; setting it undoes an earlier Error1.
    for (const QString &row : specialityRowNames())
        card->setContentStyle(row, inError ? CellStyle::Error1 : CellStyle::TreeBack);
}

void SignInDialog::markCourseRow(bool inError)
{
    // The course row is not in specialityRowNames(), so it can be in error while the speciality
    // rows are plain, as when the trajectory is found but its disciplines are not.
    card->setContentStyle(kCourseRow, inError ? CellStyle::Error1 : CellStyle::TreeBack);
}
