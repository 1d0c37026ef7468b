#include "test_tab.h"

#include "ui/grid_view.h"
#include "session/page_view.h"
#include "ui/client_icon.h"
#include "ui/keyboard_layout.h"
#include "ui/message_box.h"

#include <QEvent>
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

QPushButton *toolButton(QWidget *parent, const char *name, const char *icon)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(clientIcon(icon));
    b->setIconSize(QSize(20, 20));
    b->setFixedSize(34, 30);
    return b;
}

// accessible: what a screen reader says for a button that shows only an icon.
void setHints(QPushButton *button, const QString &title, const QString &hint, const QString &accessible)
{
    button->setToolTip(hintText(title, hint));
    button->setAccessibleName(accessible);
}

} // namespace

TestTab::TestTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("testTab"));
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("testToolPanel"));
    panel->setFixedHeight(64);

    chooseDisciplineButton_ = new QPushButton(panel);
    chooseDisciplineButton_->setObjectName(QStringLiteral("chooseDisciplineButton"));
    previousQuestionButton_ = toolButton(panel, "previousQuestionButton", "previous-question");
    previousQuestionButton_->setAutoRepeat(true);
    previousQuestionButton_->setAutoRepeatInterval(100);
    previousPageButton_ = toolButton(panel, "previousPageButton", "previous-page");
    currentPageLabel_ = new QLabel(QStringLiteral("1"), panel);
    currentPageLabel_->setObjectName(QStringLiteral("currentPageLabel"));
    auto *bar = new QLabel(QStringLiteral("|"), panel);
    pageCountLabel_ = new QLabel(QStringLiteral("1"), panel);
    pageCountLabel_->setObjectName(QStringLiteral("pageCountLabel"));
    nextPageButton_ = toolButton(panel, "nextPageButton", "next-page");
    nextQuestionButton_ = toolButton(panel, "nextQuestionButton", "next-question");
    nextQuestionButton_->setAutoRepeat(true);
    nextQuestionButton_->setAutoRepeatInterval(100);
    zoomSpin_ = new ZoomSpinBox(panel);
    zoomSpin_->setObjectName(QStringLiteral("zoomSpin"));
    zoomSpin_->setRange(100, 150);
    zoomSpin_->setSingleStep(5);
    zoomSpin_->setValue(100);
    zoomSpin_->setAlignment(Qt::AlignCenter);
    zoomSpin_->setFixedWidth(70);
    timerCaption_ = new QLabel(panel);
    timerCaption_->setObjectName(QStringLiteral("timerCaption"));
    timerField_ = new QLineEdit(tr("отключен"), panel);
    timerField_->setObjectName(QStringLiteral("timerField"));
    timerField_->setReadOnly(true);
    timerField_->setFocusPolicy(Qt::NoFocus);
    timerField_->setAlignment(Qt::AlignCenter);
    timerField_->setFixedWidth(90);
    remainingLabel_ = new QLabel(panel);
    remainingLabel_->setObjectName(QStringLiteral("remainingLabel"));
    remainingLabel_->setMinimumWidth(95);
    finishButton_ = new QPushButton(panel);
    finishButton_->setObjectName(QStringLiteral("finishButton"));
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
    buttons->addWidget(timerCaption_);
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
    connect(keyboardLayout_, &KeyboardLayoutWatch::changed, this, &TestTab::showKeyboardLayout);
    keyboardLayoutLabel_->setVisible(!keyboardLayout_->current().isEmpty());
    pageScroll_ = new PageView(testSplitter_);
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
    retranslate();
}

void TestTab::retranslate()
{
    chooseDisciplineButton_->setText(tr("Выбрать дисциплину"));
    chooseDisciplineButton_->setToolTip(hintText(
        tr("Выбрать дисциплину"), tr("Выберите дисциплину в соответсвие с вашим @ индивидуальным учебным планом")));
    setHints(previousQuestionButton_, tr("Предыдущий вопрос"), tr("выбрать предыдущий вопрос"),
             tr("Предыдущий вопрос"));
    setHints(previousPageButton_, tr("Предыдущая страница"), tr("Просмотреть предыдущую страницу в вопросе"),
             tr("Предыдущая страница"));
    setHints(nextPageButton_, tr("Следующая страница"), tr("Просмотреть следующую страницу в вопросе"),
             tr("Следующая страница"));
    setHints(nextQuestionButton_, tr("Следующий вопрос"), tr("Выбрать следующий вопрос"), tr("Следующий вопрос"));
    zoomSpin_->setAccessibleName(tr("Масштаб страницы"));
    timerCaption_->setText(tr("Таймер (в сек.):"));
    timerField_->setAccessibleName(tr("Таймер, секунды"));
    finishButton_->setText(tr("Завершить тест"));
    finishButton_->setToolTip(tr("Завершить тест"));
    questionGrid_->setAccessibleName(tr("Вопросы теста"));
    pageScroll_->setAccessibleName(tr("Страница вопроса"));
    pageScroll_->setAccessibleDescription(tr("Клавиша с буквой ответа отмечает его, PageUp и PageDown переходят между "
                                             "вопросами, Ctrl+PageUp и Ctrl+PageDown между страницами вопроса"));
    showKeyboardLayout(keyboardLayout_->current());
}

void TestTab::showKeyboardLayout(const QString &name)
{
    const QString switchKey = KeyboardLayoutWatch::switchKey();
    keyboardLayoutLabel_->setText(tr("Раскладка клавиатуры: <b>%1</b>").arg(name) +
                                  (switchKey.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(switchKey)));
}

void TestTab::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        Q_EMIT retranslated();
    }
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

// QSpinBox calls this with 1 or -1 for the arrows and 10 or -10 for the page keys. Ten becomes
// five steps of 5, so Page Up goes from 100 to 125; from 140 it stops at the maximum of 150.
void ZoomSpinBox::stepBy(int steps)
{
    // Page Up and Page Down step ten times: here that is 25, not 50.
    QSpinBox::stepBy(std::abs(steps) == 10 ? steps / 2 : steps);
}
