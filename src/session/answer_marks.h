#pragma once
// Answer zones on the page bitmap: finding the zone under the pointer, recording an answer
// from a click and painting the marks.

#include "records/test_question.h"
#include "records/records.h"

#include <QImage>
#include <QPointF>

#include <vector>

// The first zone (in link-map order) that strictly contains a point of the displayed page;
// zoom 100..150 shows the bitmap at zoom / 150. -1 when none.
int zoneAt(const std::vector<LinkArea> &links, QPointF displayed, int zoom);

void paintMark(QImage &page, const LinkArea &zone);  // grey ellipse inside the zone
void paintErase(QImage &page, const LinkArea &zone); // slightly larger white ellipse

// A click on the answer zone named clicked for a question of kind whose answer is
// answer: paints into page and returns the new answer (unchanged for other templates).
QString toggleAnswer(QImage &page, const std::vector<LinkArea> &links, QuestionKind kind, const QString &answer,
                     const QString &clicked);
// After a render: the first answer zone named exactly answerName is marked.
void markSingleAnswer(QImage &page, const std::vector<LinkArea> &links, const QString &answerName);
// After a render: every answer zone whose letter occurs in answer is marked.
void markMultipleAnswers(QImage &page, const std::vector<LinkArea> &links, const QString &answer);
// The marks of the current answer after a render, by template.
void redrawAnswer(QImage &page, const std::vector<LinkArea> &links, QuestionKind kind, const QString &answer);
