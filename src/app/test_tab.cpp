#include "test_tab.h"

#include "ui/grid_view.h"
#include "session/page_view.h"
#include "ui/client_icon.h"
#include "ui/keyboard_layout.h"
#include "ui/message_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// accessible: what a screen reader says for a button that shows only an icon.
QPushButton *toolButton(QWidget *parent, const char *name, const char *icon, const QString &hint,
                        const QString &accessible)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(accessible);
    b->setIcon(clientIcon(icon));
    b->setIconSize(QSize(20, 20));
    b->setFixedSize(34, 30);
    b->setToolTip(hint);
    return b;
}

} // namespace

TestTab::TestTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("testTab"));
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("testToolPanel"));
    panel->setFixedHeight(64);

    chooseDisciplineButton_ = new QPushButton(QStringLiteral("Выбрать дисциплину"), panel);
    chooseDisciplineButton_->setObjectName(QStringLiteral("chooseDisciplineButton"));
    chooseDisciplineButton_->setToolTip(
        hintText(QStringLiteral("Выбрать дисциплину"),
                 QStringLiteral("Выберите дисциплину в соответсвие с вашим @ индивидуальным учебным планом")));
    previousQuestionButton_ =
        toolButton(panel, "previousQuestionButton", "previous-question",
                   hintText(QStringLiteral("Предыдущий вопрос"), QStringLiteral("выбрать предыдущий вопрос")),
                   QStringLiteral("Предыдущий вопрос"));
    previousQuestionButton_->setAutoRepeat(true);
    previousQuestionButton_->setAutoRepeatInterval(100);
    previousPageButton_ = toolButton(
        panel, "previousPageButton", "previous-page",
        hintText(QStringLiteral("Предыдущая страница"), QStringLiteral("Просмотреть предыдущую страницу в вопросе")),
        QStringLiteral("Предыдущая страница"));
    currentPageLabel_ = new QLabel(QStringLiteral("1"), panel);
    currentPageLabel_->setObjectName(QStringLiteral("currentPageLabel"));
    auto *bar = new QLabel(QStringLiteral("|"), panel);
    pageCountLabel_ = new QLabel(QStringLiteral("1"), panel);
    pageCountLabel_->setObjectName(QStringLiteral("pageCountLabel"));
    nextPageButton_ = toolButton(
        panel, "nextPageButton", "next-page",
        hintText(QStringLiteral("Следующая страница"), QStringLiteral("Просмотреть следующую страницу в вопросе")),
        QStringLiteral("Следующая страница"));
    nextQuestionButton_ =
        toolButton(panel, "nextQuestionButton", "next-question",
                   hintText(QStringLiteral("Следующий вопрос"), QStringLiteral("Выбрать следующий вопрос")),
                   QStringLiteral("Следующий вопрос"));
    nextQuestionButton_->setAutoRepeat(true);
    nextQuestionButton_->setAutoRepeatInterval(100);
    zoomSpin_ = new ZoomSpinBox(panel);
    zoomSpin_->setObjectName(QStringLiteral("zoomSpin"));
    zoomSpin_->setAccessibleName(QStringLiteral("Масштаб страницы"));
    zoomSpin_->setRange(100, 150);
    zoomSpin_->setSingleStep(5);
    zoomSpin_->setValue(100);
    zoomSpin_->setAlignment(Qt::AlignCenter);
    zoomSpin_->setFixedWidth(70);
    auto *timerCaption = new QLabel(QStringLiteral("Таймер (в сек.):"), panel);
    timerField_ = new QLineEdit(QStringLiteral("отключен"), panel);
    timerField_->setObjectName(QStringLiteral("timerField"));
    timerField_->setAccessibleName(QStringLiteral("Таймер, секунды"));
    timerField_->setReadOnly(true);
    timerField_->setFocusPolicy(Qt::NoFocus);
    timerField_->setAlignment(Qt::AlignCenter);
    timerField_->setFixedWidth(90);
    remainingLabel_ = new QLabel(panel);
    remainingLabel_->setObjectName(QStringLiteral("remainingLabel"));
    remainingLabel_->setMinimumWidth(95);
    finishButton_ = new QPushButton(QStringLiteral("Завершить тест"), panel);
    finishButton_->setObjectName(QStringLiteral("finishButton"));
    finishButton_->setToolTip(QStringLiteral("Завершить тест"));
    specialityCaption_ = new QLabel(panel);
    specialityCaption_->setObjectName(QStringLiteral("specialityCaption"));
    specialityCaption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = specialityCaption_->font();
    bold.setBold(true);
    specialityCaption_->setFont(bold);

    for (QWidget *w : {static_cast<QWidget *>(previousQuestionButton_), static_cast<QWidget *>(previousPageButton_),
                       static_cast<QWidget *>(nextPageButton_), static_cast<QWidget *>(nextQuestionButton_),
                       static_cast<QWidget *>(zoomSpin_)})
        w->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(chooseDisciplineButton_);
    buttons->addSpacing(8);
    buttons->addWidget(previousQuestionButton_);
    buttons->addWidget(previousPageButton_);
    buttons->addWidget(currentPageLabel_);
    buttons->addWidget(bar);
    buttons->addWidget(pageCountLabel_);
    buttons->addWidget(nextPageButton_);
    buttons->addWidget(nextQuestionButton_);
    buttons->addSpacing(8);
    buttons->addWidget(zoomSpin_);
    buttons->addSpacing(8);
    buttons->addWidget(timerCaption);
    buttons->addWidget(timerField_);
    buttons->addWidget(remainingLabel_);
    buttons->addWidget(finishButton_);
    buttons->addStretch(1);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(4, 3, 6, 2);
    panelLayout->setSpacing(1);
    panelLayout->addLayout(buttons);
    panelLayout->addWidget(specialityCaption_);

    testSplitter_ = new QSplitter(Qt::Horizontal, this);
    testSplitter_->setObjectName(QStringLiteral("testSplitter"));
    testSplitter_->setHandleWidth(3);
    auto *listSide = new QWidget(testSplitter_);
    questionGrid_ = new GridView(listSide);
    questionGrid_->setObjectName(QStringLiteral("questionGrid"));
    questionGrid_->setAccessibleName(QStringLiteral("Вопросы теста"));
    keyboardLayoutLabel_ = new QLabel(listSide);
    keyboardLayoutLabel_->setObjectName(QStringLiteral("keyboardLayoutLabel"));
    keyboardLayoutLabel_->setContentsMargins(4, 2, 4, 2);
    auto *listLayout = new QVBoxLayout(listSide);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    listLayout->addWidget(questionGrid_, 1);
    listLayout->addWidget(keyboardLayoutLabel_);
    keyboardLayout_ = new KeyboardLayoutWatch(KeyboardLayoutWatch::sessionLayouts(), this);
    keyboardLayout_->setObjectName(QStringLiteral("keyboardLayout"));
    const QString switchKey = KeyboardLayoutWatch::switchKey();
    const auto showLayout = [this, switchKey](const QString &name) {
        keyboardLayoutLabel_->setText(QStringLiteral("Раскладка клавиатуры: <b>%1</b>").arg(name) +
                                      (switchKey.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(switchKey)));
    };
    connect(keyboardLayout_, &KeyboardLayoutWatch::changed, this, showLayout);
    showLayout(keyboardLayout_->current());
    keyboardLayoutLabel_->setVisible(!keyboardLayout_->current().isEmpty());
    pageScroll_ = new PageView(testSplitter_);
    pageScroll_->setAccessibleName(QStringLiteral("Страница вопроса"));
    pageScroll_->setAccessibleDescription(
        QStringLiteral("Клавиша с буквой ответа отмечает его, PageUp и PageDown переходят между вопросами, "
                       "Ctrl+PageUp и Ctrl+PageDown между страницами вопроса"));
    // The page takes the keys: a whole test can be answered without the mouse.
    pageScroll_->setFocusPolicy(Qt::StrongFocus);
    testSplitter_->setStretchFactor(1, 1);
    testSplitter_->setSizes({338, 1000});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    layout->addWidget(testSplitter_, 1);

    connect(chooseDisciplineButton_, &QPushButton::clicked, this, &TestTab::chooseWanted);
    connect(previousQuestionButton_, &QPushButton::clicked, this, &TestTab::previousQuestionWanted);
    connect(nextQuestionButton_, &QPushButton::clicked, this, &TestTab::nextQuestionWanted);
    connect(previousPageButton_, &QPushButton::clicked, this, &TestTab::previousPageWanted);
    connect(nextPageButton_, &QPushButton::clicked, this, &TestTab::nextPageWanted);
    connect(finishButton_, &QPushButton::clicked, this, &TestTab::finishWanted);
    connect(zoomSpin_, &QSpinBox::valueChanged, this, &TestTab::zoomChanged);
}

void TestTab::setTestControlsEnabled(bool testRunning)
{
    for (QWidget *w : std::initializer_list<QWidget *>{previousQuestionButton_, previousPageButton_, nextPageButton_,
                                                       nextQuestionButton_, zoomSpin_})
        w->setEnabled(testRunning);
}

void TestTab::setChooseEnabled(bool enabled)
{
    chooseDisciplineButton_->setEnabled(enabled);
}

void TestTab::setSpecialityCaption(const QString &text)
{
    specialityCaption_->setText(text);
}

void TestTab::showClock(const QString &timer, const QString &remaining, bool late)
{
    timerField_->setText(timer);
    remainingLabel_->setText(remaining);
    // The look of a late clock is the style sheet's.
    if (late != timerField_->property("late").toBool()) {
        timerField_->setProperty("late", late);
        timerField_->style()->unpolish(timerField_);
        timerField_->style()->polish(timerField_);
    }
}

void ZoomSpinBox::stepBy(int steps)
{
    // Page Up and Page Down step ten times: here that is 25, not 50.
    QSpinBox::stepBy(std::abs(steps) == 10 ? steps / 2 : steps);
}
