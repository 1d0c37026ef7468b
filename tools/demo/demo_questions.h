#pragma once
// The questions of a demo bank: generated arithmetic in the bank's language, over three
// topics and four point levels, as PDF documents with answer, media and document zones.

#include "question_pdf.h"

#include <QString>
#include <QStringList>

#include <vector>

enum class DemoLanguage { Ru, Kz, Eng };

struct DemoQuestion
{
    int idvop = 0;
    QString topic;
    QString questionType;
    QString correctAnswer; // the key: upper-case letters, or the typed answer
    QString questionKind;
    int typeshab = 100;
    int ball = 1;
    QByteArray pdf;
};

struct DemoAttachment
{
    QString fileName;
    QByteArray data;
};

inline constexpr int kDemoTopics = 3;
inline constexpr int kDemoQuestionsPerTopic = 10;
// Point levels of the questions of a topic, in order: 3 of 1, 3 of 2, 2 of 3, 2 of 4.
inline constexpr int kDemoLevels[kDemoQuestionsPerTopic] = {1, 1, 1, 2, 2, 2, 3, 3, 4, 4};

QStringList demoTopics(DemoLanguage language);
// Questions of one bank; seed makes each bank's numbers its own.
std::vector<DemoQuestion> demoQuestions(DemoLanguage language, const QString &discipline, quint32 seed);
// Files the bank's media and document zones name.
std::vector<DemoAttachment> demoAttachments(DemoLanguage language);

inline const QString kDemoAudioFile = QStringLiteral("аудио_задание.wav");
inline const QString kDemoTextFile = QStringLiteral("справка.txt");
inline const QString kDemoPdfFile = QStringLiteral("таблица.pdf");
