#pragma once
// The tab "Тестовые задания": the tool panel, the question grid and the page scroll box.

#include "session/question_page.h"

#include <QSpinBox>
#include <QWidget>

class GridView;
class KeyboardLayoutWatch;
class PageView;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;

class TestTab : public QWidget
{
    Q_OBJECT
public:
    explicit TestTab(QWidget *parent = nullptr);

    // What the question page shows on: the scroll box, the page labels, the zoom.
    PageWidgets pageWidgets() const { return {pageScroll_, currentPageLabel_, pageCountLabel_, zoomSpin_}; }
    GridView *questionGrid() const { return questionGrid_; }
    PageView *pageScroll() const { return pageScroll_; }
    // Held while the server is waited for.
    QPushButton *chooseDisciplineButton() const { return chooseDisciplineButton_; }

    // The page's and question's steps and the zoom work while a test runs; a discipline is chosen
    // when none does.
    void setTestControlsEnabled(bool testRunning);
    void setChooseEnabled(bool enabled);
    void setSpecialityCaption(const QString &text);
    // timer: the timer field's text; remaining: the time left beside it; late: the end is near.
    void showClock(const QString &timer, const QString &remaining, bool late);

Q_SIGNALS:
    void chooseWanted();
    void previousQuestionWanted();
    void nextQuestionWanted();
    void previousPageWanted();
    void nextPageWanted();
    void finishWanted();
    void zoomChanged(int percent);
    // The tab took a new language: what others show on it follows.
    void retranslated();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void showKeyboardLayout(const QString &name);

    QPushButton *chooseDisciplineButton_ = nullptr;
    QPushButton *previousQuestionButton_ = nullptr;
    QPushButton *previousPageButton_ = nullptr;
    QLabel *currentPageLabel_ = nullptr;
    QLabel *pageCountLabel_ = nullptr;
    QPushButton *nextPageButton_ = nullptr;
    QPushButton *nextQuestionButton_ = nullptr;
    QSpinBox *zoomSpin_ = nullptr;
    QLabel *timerCaption_ = nullptr;
    QLineEdit *timerField_ = nullptr;
    QLabel *remainingLabel_ = nullptr; // the time left, in minutes and seconds
    QPushButton *finishButton_ = nullptr;
    QLabel *specialityCaption_ = nullptr;
    QSplitter *testSplitter_ = nullptr;
    GridView *questionGrid_ = nullptr;
    // Under the list: the layout the answer cell types in, when the session names its layouts.
    QLabel *keyboardLayoutLabel_ = nullptr;
    KeyboardLayoutWatch *keyboardLayout_ = nullptr;
    PageView *pageScroll_ = nullptr;
};

// The zoom edit: steps of 5, page keys by 25.
class ZoomSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;
    void stepBy(int steps) override;
};
