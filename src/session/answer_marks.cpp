#include "answer_marks.h"

#include "zones.h"

#include <QPainter>

namespace {

void fill(QPainter &painter, const LinkArea &z, double inset, const QColor &colour)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(float(z.pixelLeft + inset), float(z.pixelTop + inset), float(z.pixelWidth - 2 * inset),
                               float(z.pixelHeight - 2 * inset)));
}

// name is filled in even when the result is false, so callers can reuse one variable through a
// loop.
bool isAnswerZone(const LinkArea &z, QString &name)
{
    name = zoneName(z.target);
    return zoneKind(name) == ZoneKind::Answer;
}

} // namespace

int zoneAt(const std::vector<LinkArea> &links, QPointF p, int zoom)
{
    // Zones are stored in bitmap pixels for zoom 150, so they are scaled to the screen: at zoom
    // 100 a zone from 300 to 330 is hit between 200 and 220, edges excluded.
    const double z = zoom / 150.0;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const LinkArea &l = links[i];
        if (l.pixelLeft * z < p.x() && (l.pixelLeft + l.pixelWidth) * z > p.x() && l.pixelTop * z < p.y() &&
            (l.pixelTop + l.pixelHeight) * z > p.y())
            return int(i);
    }
    return -1;
}

void paintMark(QPainter &painter, const LinkArea &zone)
{
    fill(painter, zone, 7.3, QColor(100, 100, 100, 255));
}

void paintErase(QPainter &painter, const LinkArea &zone)
{
    fill(painter, zone, 6.7, QColor(255, 255, 255, 255));
}

QString toggleAnswer(QImage &page, const std::vector<LinkArea> &links, QuestionKind kind, const QString &answer,
                     const QString &clicked)
{
    QPainter painter(&page);
    return toggleAnswer(painter, links, kind, answer, clicked);
}

QString toggleAnswer(QPainter &page, const std::vector<LinkArea> &links, QuestionKind kind, const QString &answer,
                     const QString &clicked)
{
    QString name;
    if (kind == QuestionKind::SingleChoice) {
        QString chosen = answer;
        for (const LinkArea &z : links) {
            if (!isAnswerZone(z, name))
                continue;
            if (name == clicked) {
                paintMark(page, z);
                chosen = answerLetter(name);
            } else {
                // Every other answer zone is wiped, so the previous choice need not be looked up.
                paintErase(page, z);
            }
        }
        return chosen;
    }
    // Only the first zone with the clicked letter is painted. Letters are kept in click order: C
    // then A gives CA, and a second click on C leaves A. The order does not affect the score,
    // since errorCount only tests whether the key contains each letter.
    if (kind == QuestionKind::MultipleChoice) {
        const QChar letter = answerLetter(clicked);
        for (const LinkArea &z : links) {
            if (!isAnswerZone(z, name) || answerLetter(name) != letter)
                continue;
            if (answer.contains(letter)) {
                paintErase(page, z);
                return QString(answer).remove(letter);
            }
            paintMark(page, z);
            return answer + letter;
        }
    }
    return answer;
}

void markSingleAnswer(QPainter &page, const std::vector<LinkArea> &links, QChar letter)
{
    QString name;
    for (const LinkArea &z : links) {
        if (isAnswerZone(z, name) && answerLetter(name) == letter) {
            paintMark(page, z);
            return;
        }
    }
}

void markMultipleAnswers(QPainter &page, const std::vector<LinkArea> &links, const QString &answer)
{
    QString name;
    for (const LinkArea &z : links)
        if (isAnswerZone(z, name) && answer.contains(answerLetter(name)))
            paintMark(page, z);
}

void redrawAnswer(QImage &page, const std::vector<LinkArea> &links, QuestionKind kind, const QString &answer)
{
    QPainter painter(&page);
    redrawAnswer(painter, links, kind, answer);
}

void redrawAnswer(QPainter &page, const std::vector<LinkArea> &links, QuestionKind kind, const QString &answer)
{
    // By the zone's letter, as the click stored it, not by a name rebuilt from it: "chckbox_B" and
    // an escaped "chckbox_%D0%B2" keep their marks too.
    if (kind == QuestionKind::SingleChoice && answer.size() == 1)
        markSingleAnswer(page, links, answer.at(0));
    else if (kind == QuestionKind::MultipleChoice)
        markMultipleAnswers(page, links, answer);
}
