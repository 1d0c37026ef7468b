#pragma once
// Answer zones on the page bitmap: finding the zone under the pointer, recording an answer
// from a click and painting the marks.

#include "records/test_question.h"
#include "records/records.h"

#include <QImage>
#include <QPointF>

class QPainter;

#include <vector>

// The first zone (in link-map order) that strictly contains a point of the displayed page;
// zoom 100..150 shows the bitmap at zoom / 150. -1 when none.
int zoneAt(const std::vector<LinkArea> &links, QPointF displayed, int zoom);

// Marks go through a painter, so that the same marks land on the bitmap and, through a scaled
// painter, on the page as the screen shows it.
void paintMark(QPainter &painter, const LinkArea &zone);  // grey ellipse inside the zone
void paintErase(QPainter &painter, const LinkArea &zone); // slightly larger white ellipse

// A click on the answer zone named clicked for a question of kind whose answer is
// answer: paints through painter and returns the new answer (unchanged for other templates).
QString toggleAnswer(QPainter &painter, const std::vector<LinkArea> &links, QuestionKind kind, const QString &answer,
                     const QString &clicked);
QString toggleAnswer(QImage &page, const std::vector<LinkArea> &links, QuestionKind kind, const QString &answer,
                     const QString &clicked);
// After a render: the first answer zone whose answer letter is letter is marked.
void markSingleAnswer(QPainter &painter, const std::vector<LinkArea> &links, QChar letter);
// After a render: every answer zone whose letter occurs in answer is marked.
void markMultipleAnswers(QPainter &painter, const std::vector<LinkArea> &links, const QString &answer);
// The marks of the current answer after a render, by template.
void redrawAnswer(QPainter &painter, const std::vector<LinkArea> &links, QuestionKind kind, const QString &answer);
void redrawAnswer(QImage &page, const std::vector<LinkArea> &links, QuestionKind kind, const QString &answer);
