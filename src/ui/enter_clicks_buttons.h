#pragma once
// Enter on a focused button presses it, as Space does, in every window: a student moving with
// the keyboard alone ends a test with Enter on "Завершить тест".

#include <QObject>

class EnterClicksButtons : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
