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

    chooseDisciplineButton = new QPushButton(QStringLiteral("Выбрать дисциплину"), panel);
    chooseDisciplineButton->setObjectName(QStringLiteral("chooseDisciplineButton"));
    chooseDisciplineButton->setToolTip(
        hintText(QStringLiteral("Выбрать дисциплину"),
                 QStringLiteral("Выберите дисциплину в соответсвие с вашим @ индивидуальным учебным планом")));
    previousQuestionButton =
        toolButton(panel, "previousQuestionButton", "previous-question",
                   hintText(QStringLiteral("Предыдущий вопрос"), QStringLiteral("выбрать предыдущий вопрос")),
                   QStringLiteral("Предыдущий вопрос"));
    previousQuestionButton->setAutoRepeat(true);
    previousQuestionButton->setAutoRepeatInterval(100);
    previousPageButton = toolButton(
        panel, "previousPageButton", "previous-page",
        hintText(QStringLiteral("Предыдущая страница"), QStringLiteral("Просмотреть предыдущую страницу в вопросе")),
        QStringLiteral("Предыдущая страница"));
    currentPageLabel = new QLabel(QStringLiteral("1"), panel);
    currentPageLabel->setObjectName(QStringLiteral("currentPageLabel"));
    auto *bar = new QLabel(QStringLiteral("|"), panel);
    pageCountLabel = new QLabel(QStringLiteral("1"), panel);
    pageCountLabel->setObjectName(QStringLiteral("pageCountLabel"));
    nextPageButton = toolButton(
        panel, "nextPageButton", "next-page",
        hintText(QStringLiteral("Следующая страница"), QStringLiteral("Просмотреть следующую страницу в вопросе")),
        QStringLiteral("Следующая страница"));
    nextQuestionButton =
        toolButton(panel, "nextQuestionButton", "next-question",
                   hintText(QStringLiteral("Следующий вопрос"), QStringLiteral("Выбрать следующий вопрос")),
                   QStringLiteral("Следующий вопрос"));
    nextQuestionButton->setAutoRepeat(true);
    nextQuestionButton->setAutoRepeatInterval(100);
    zoomSpin = new ZoomSpinBox(panel);
    zoomSpin->setObjectName(QStringLiteral("zoomSpin"));
    zoomSpin->setAccessibleName(QStringLiteral("Масштаб страницы"));
    zoomSpin->setRange(100, 150);
    zoomSpin->setSingleStep(5);
    zoomSpin->setValue(100);
    zoomSpin->setAlignment(Qt::AlignCenter);
    zoomSpin->setFixedWidth(70);
    auto *timerCaption = new QLabel(QStringLiteral("Таймер (в сек.):"), panel);
    timerField = new QLineEdit(QStringLiteral("отключен"), panel);
    timerField->setObjectName(QStringLiteral("timerField"));
    timerField->setAccessibleName(QStringLiteral("Таймер, секунды"));
    timerField->setReadOnly(true);
    timerField->setFocusPolicy(Qt::NoFocus);
    timerField->setAlignment(Qt::AlignCenter);
    timerField->setFixedWidth(90);
    remainingLabel = new QLabel(panel);
    remainingLabel->setObjectName(QStringLiteral("remainingLabel"));
    remainingLabel->setMinimumWidth(95);
    finishButton = new QPushButton(QStringLiteral("Завершить тест"), panel);
    finishButton->setObjectName(QStringLiteral("finishButton"));
    finishButton->setToolTip(QStringLiteral("Завершить тест"));
    specialityCaption = new QLabel(panel);
    specialityCaption->setObjectName(QStringLiteral("specialityCaption"));
    specialityCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = specialityCaption->font();
    bold.setBold(true);
    specialityCaption->setFont(bold);

    for (QWidget *w : {static_cast<QWidget *>(previousQuestionButton), static_cast<QWidget *>(previousPageButton),
                       static_cast<QWidget *>(nextPageButton), static_cast<QWidget *>(nextQuestionButton),
                       static_cast<QWidget *>(zoomSpin)})
        w->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(chooseDisciplineButton);
    buttons->addSpacing(8);
    buttons->addWidget(previousQuestionButton);
    buttons->addWidget(previousPageButton);
    buttons->addWidget(currentPageLabel);
    buttons->addWidget(bar);
    buttons->addWidget(pageCountLabel);
    buttons->addWidget(nextPageButton);
    buttons->addWidget(nextQuestionButton);
    buttons->addSpacing(8);
    buttons->addWidget(zoomSpin);
    buttons->addSpacing(8);
    buttons->addWidget(timerCaption);
    buttons->addWidget(timerField);
    buttons->addWidget(remainingLabel);
    buttons->addWidget(finishButton);
    buttons->addStretch(1);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(4, 3, 6, 2);
    panelLayout->setSpacing(1);
    panelLayout->addLayout(buttons);
    panelLayout->addWidget(specialityCaption);

    testSplitter = new QSplitter(Qt::Horizontal, this);
    testSplitter->setObjectName(QStringLiteral("testSplitter"));
    testSplitter->setHandleWidth(3);
    auto *listSide = new QWidget(testSplitter);
    questionGrid = new GridView(listSide);
    questionGrid->setObjectName(QStringLiteral("questionGrid"));
    questionGrid->setAccessibleName(QStringLiteral("Вопросы теста"));
    keyboardLayoutLabel = new QLabel(listSide);
    keyboardLayoutLabel->setObjectName(QStringLiteral("keyboardLayoutLabel"));
    keyboardLayoutLabel->setContentsMargins(4, 2, 4, 2);
    auto *listLayout = new QVBoxLayout(listSide);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    listLayout->addWidget(questionGrid, 1);
    listLayout->addWidget(keyboardLayoutLabel);
    keyboardLayout = new KeyboardLayoutWatch(KeyboardLayoutWatch::sessionLayouts(), this);
    const QString switchKey = KeyboardLayoutWatch::switchKey();
    const auto showLayout = [this, switchKey](const QString &name) {
        keyboardLayoutLabel->setText(QStringLiteral("Раскладка клавиатуры: <b>%1</b>").arg(name) +
                                     (switchKey.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(switchKey)));
    };
    connect(keyboardLayout, &KeyboardLayoutWatch::changed, this, showLayout);
    showLayout(keyboardLayout->current());
    keyboardLayoutLabel->setVisible(!keyboardLayout->current().isEmpty());
    pageScroll = new PageView(testSplitter);
    pageScroll->setAccessibleName(QStringLiteral("Страница вопроса"));
    pageScroll->setAccessibleDescription(
        QStringLiteral("Клавиша с буквой ответа отмечает его, PageUp и PageDown переходят между вопросами, "
                       "Ctrl+PageUp и Ctrl+PageDown между страницами вопроса"));
    // The page takes the keys: a whole test can be answered without the mouse.
    pageScroll->setFocusPolicy(Qt::StrongFocus);
    pageImage = pageScroll->image();
    testSplitter->setStretchFactor(1, 1);
    testSplitter->setSizes({338, 1000});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    layout->addWidget(testSplitter, 1);
}

void ZoomSpinBox::stepBy(int steps)
{
    // Page Up and Page Down step ten times: here that is 25, not 50.
    QSpinBox::stepBy(std::abs(steps) == 10 ? steps / 2 : steps);
}
