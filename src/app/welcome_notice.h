#pragma once
// The exam session's first screen, while nobody is signed in: what to press, in Russian, Kazakh
// and English, for whoever sits down next.

#include <QString>

class QLabel;
class QWidget;

QString welcomeText();
// A centred label with the text, named "welcomeNotice".
QLabel *makeWelcomeNotice(QWidget *parent);
