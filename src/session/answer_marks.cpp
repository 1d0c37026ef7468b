#include "answer_marks.h"

#include "zones.h"

#include <QPainter>

namespace {

void fill(QImage &page, const TLinkPDFImage &z, double inset, const QColor &colour)
{
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(float(z.BMPLeft + inset), float(z.BMPTop + inset), float(z.BMPWidth - 2 * inset),
                               float(z.BMPHeight - 2 * inset)));
}

bool isAnswerZone(const TLinkPDFImage &z, QString &name)
{
    name = zoneName(z.cFilename);
    return zoneKind(name) == ZoneKind::Answer;
}

} // namespace

int zoneAt(const std::vector<TLinkPDFImage> &links, QPointF p, int zoom)
{
    const double z = zoom / 150.0;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const TLinkPDFImage &l = links[i];
        if (l.BMPLeft * z < p.x() && (l.BMPLeft + l.BMPWidth) * z > p.x() && l.BMPTop * z < p.y()
            && (l.BMPTop + l.BMPHeight) * z > p.y())
            return int(i);
    }
    return -1;
}

void paintMark(QImage &page, const TLinkPDFImage &zone)
{
    fill(page, zone, 7.3, QColor(100, 100, 100, 255));
}

void paintErase(QImage &page, const TLinkPDFImage &zone)
{
    fill(page, zone, 6.7, QColor(255, 255, 255, 255));
}

QString ClickOtvetPDF(QImage &page, const std::vector<TLinkPDFImage> &links, int typeshab, const QString &answer,
                      const QString &clicked)
{
    QString name;
    if (typeshab == 100) {
        QString chosen = answer;
        for (const TLinkPDFImage &z : links) {
            if (!isAnswerZone(z, name))
                continue;
            if (name == clicked) {
                paintMark(page, z);
                chosen = answerLetter(name);
            } else {
                paintErase(page, z);
            }
        }
        return chosen;
    }
    if (typeshab == 300) {
        const QChar letter = answerLetter(clicked);
        for (const TLinkPDFImage &z : links) {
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

void DrawOtvetPDF_100(QImage &page, const std::vector<TLinkPDFImage> &links, const QString &nameDraw)
{
    QString name;
    for (const TLinkPDFImage &z : links) {
        if (isAnswerZone(z, name) && name == nameDraw) {
            paintMark(page, z);
            return;
        }
    }
}

void DrawOtvetPDF_300(QImage &page, const std::vector<TLinkPDFImage> &links, const QString &answer)
{
    QString name;
    for (const TLinkPDFImage &z : links)
        if (isAnswerZone(z, name) && answer.contains(answerLetter(name)))
            paintMark(page, z);
}

void redrawAnswer(QImage &page, const std::vector<TLinkPDFImage> &links, int typeshab, const QString &answer)
{
    if (typeshab == 100 && !answer.isEmpty())
        DrawOtvetPDF_100(page, links, QStringLiteral("chckbox_") + answer.toLower());
    else if (typeshab == 300)
        DrawOtvetPDF_300(page, links, answer);
}
