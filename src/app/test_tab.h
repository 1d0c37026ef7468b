#pragma once
// The tab "Тестовые задания": the tool panel, the question grid and the page scroll box.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
#include <QSpinBox>

class KeyboardLayoutWatch;
class PageImage;
class PageView;
class QSplitter;
class GridView;

class TestTab : public QWidget
{
    Q_OBJECT
public:
    explicit TestTab(QWidget *parent = nullptr);

    QPushButton *chooseDisciplineButton = nullptr;
    QPushButton *previousQuestionButton = nullptr;
    QPushButton *previousPageButton = nullptr;
    QLabel *currentPageLabel = nullptr;
    QLabel *pageCountLabel = nullptr;
    QPushButton *nextPageButton = nullptr;
    QPushButton *nextQuestionButton = nullptr;
    QSpinBox *zoomSpin = nullptr;
    QLineEdit *timerField = nullptr;
    QLabel *remainingLabel = nullptr; // the time left, in minutes and seconds
    QPushButton *finishButton = nullptr;
    QLabel *specialityCaption = nullptr;
    QSplitter *testSplitter = nullptr;
    GridView *questionGrid = nullptr;
    // Under the list: the layout the answer cell types in, when the session names its layouts.
    QLabel *keyboardLayoutLabel = nullptr;
    KeyboardLayoutWatch *keyboardLayout = nullptr;
    PageView *pageScroll = nullptr;
    PageImage *pageImage = nullptr;
};

// The zoom edit: steps of 5, page keys by 25.
class ZoomSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;
    void stepBy(int steps) override;
};
