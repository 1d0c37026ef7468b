#include "test_tab.h"

#include "ui/grid_view.h"
#include "session/page_view.h"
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

QPushButton *toolButton(QWidget *parent, const char *name, QStyle::StandardPixmap icon, const QString &hint)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(20, 20));
    b->setFixedSize(34, 30);
    b->setToolTip(hint);
    return b;
}

} // namespace

TestTab::TestTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("oTabSheetTest"));
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("oPanelTestTools"));
    panel->setFixedHeight(64);

    oSkinButtonNewDis = new QPushButton(QStringLiteral("Выбрать дисциплину"), panel);
    oSkinButtonNewDis->setObjectName(QStringLiteral("oSkinButtonNewDis"));
    oSkinButtonNewDis->setToolTip(hintText(QStringLiteral("Выбрать дисциплину"),
                                           QStringLiteral("Выберите дисциплину в соответсвие с вашим @ индивидуальным учебным планом")));
    oSkinButtonPrev = toolButton(panel, "oSkinButtonPrev", QStyle::SP_MediaSeekBackward,
                                 hintText(QStringLiteral("Предыдущий вопрос"), QStringLiteral("выбрать предыдущий вопрос")));
    oSkinButtonPrev->setAutoRepeat(true);
    oSkinButtonPrev->setAutoRepeatInterval(100);
    oSkinButtonPrevPage = toolButton(panel, "oSkinButtonPrevPage", QStyle::SP_ArrowUp,
                                     hintText(QStringLiteral("Предыдущая страница"), QStringLiteral("Просмотреть предыдущую страницу в вопросе")));
    oSkinStdLabelCurrentPage = new QLabel(QStringLiteral("1"), panel);
    oSkinStdLabelCurrentPage->setObjectName(QStringLiteral("oSkinStdLabelCurrentPage"));
    auto *bar = new QLabel(QStringLiteral("|"), panel);
    oSkinStdLabelEndPage = new QLabel(QStringLiteral("1"), panel);
    oSkinStdLabelEndPage->setObjectName(QStringLiteral("oSkinStdLabelEndPage"));
    oSkinButtonNextPage = toolButton(panel, "oSkinButtonNextPage", QStyle::SP_ArrowDown,
                                     hintText(QStringLiteral("Следующая страница"), QStringLiteral("Просмотреть следующую страницу в вопросе")));
    oSkinButtonNext = toolButton(panel, "oSkinButtonNext", QStyle::SP_MediaSeekForward,
                                 hintText(QStringLiteral("Следующий вопрос"), QStringLiteral("Выбрать следующий вопрос")));
    oSkinButtonNext->setAutoRepeat(true);
    oSkinButtonNext->setAutoRepeatInterval(100);
    oSpinEditZoom = new ZoomSpinBox(panel);
    oSpinEditZoom->setObjectName(QStringLiteral("oSpinEditZoom"));
    oSpinEditZoom->setRange(100, 150);
    oSpinEditZoom->setSingleStep(5);
    oSpinEditZoom->setValue(100);
    oSpinEditZoom->setAlignment(Qt::AlignCenter);
    oSpinEditZoom->setFixedWidth(70);
    auto *timerCaption = new QLabel(QStringLiteral("Таймер (в сек.):"), panel);
    oTextEdit_TimerTest = new QLineEdit(QStringLiteral("отключен"), panel);
    oTextEdit_TimerTest->setObjectName(QStringLiteral("oTextEdit_TimerTest"));
    oTextEdit_TimerTest->setReadOnly(true);
    oTextEdit_TimerTest->setFocusPolicy(Qt::NoFocus);
    oTextEdit_TimerTest->setAlignment(Qt::AlignCenter);
    oTextEdit_TimerTest->setFixedWidth(90);
    oSkinButtonCancelTest = new QPushButton(QStringLiteral("Завершить тест"), panel);
    oSkinButtonCancelTest->setObjectName(QStringLiteral("oSkinButtonCancelTest"));
    oSkinButtonCancelTest->setToolTip(QStringLiteral("Завершить тест"));
    oSkinStdLabelNameSpec = new QLabel(panel);
    oSkinStdLabelNameSpec->setObjectName(QStringLiteral("oSkinStdLabelNameSpec"));
    oSkinStdLabelNameSpec->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = oSkinStdLabelNameSpec->font();
    bold.setBold(true);
    oSkinStdLabelNameSpec->setFont(bold);

    for (QWidget *w : {static_cast<QWidget *>(oSkinButtonPrev), static_cast<QWidget *>(oSkinButtonPrevPage),
                       static_cast<QWidget *>(oSkinButtonNextPage), static_cast<QWidget *>(oSkinButtonNext),
                       static_cast<QWidget *>(oSpinEditZoom)})
        w->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(oSkinButtonNewDis);
    buttons->addSpacing(8);
    buttons->addWidget(oSkinButtonPrev);
    buttons->addWidget(oSkinButtonPrevPage);
    buttons->addWidget(oSkinStdLabelCurrentPage);
    buttons->addWidget(bar);
    buttons->addWidget(oSkinStdLabelEndPage);
    buttons->addWidget(oSkinButtonNextPage);
    buttons->addWidget(oSkinButtonNext);
    buttons->addSpacing(8);
    buttons->addWidget(oSpinEditZoom);
    buttons->addSpacing(8);
    buttons->addWidget(timerCaption);
    buttons->addWidget(oTextEdit_TimerTest);
    buttons->addWidget(oSkinButtonCancelTest);
    buttons->addStretch(1);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(4, 3, 6, 2);
    panelLayout->setSpacing(1);
    panelLayout->addLayout(buttons);
    panelLayout->addWidget(oSkinStdLabelNameSpec);

    RzSplitterMain = new QSplitter(Qt::Horizontal, this);
    RzSplitterMain->setObjectName(QStringLiteral("RzSplitterMain"));
    RzSplitterMain->setHandleWidth(3);
    oViewTest = new GridView(RzSplitterMain);
    oViewTest->setObjectName(QStringLiteral("oViewTest"));
    oScrollBoxPDF = new PageView(RzSplitterMain);
    oImagePDFPage = oScrollBoxPDF->image();
    RzSplitterMain->setStretchFactor(1, 1);
    RzSplitterMain->setSizes({338, 1000});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    layout->addWidget(RzSplitterMain, 1);

}

void ZoomSpinBox::stepBy(int steps)
{
    // Page Up and Page Down step ten times: here that is 25, not 50.
    QSpinBox::stepBy(std::abs(steps) == 10 ? steps / 2 : steps);
}
