/*
 * Turns the questions of a finished test into counters, whole percentages and an XML record.
 * scoreTest passes every question to judge and rounds the sums with roundedPercent. Credit is
 * summed in hundredths, so half marks stay exact integers until that division. detailDocument
 * reads the same questions separately and writes keys and answers, not verdicts.
 */
#include "scoring.h"

#include <QXmlStreamWriter>

// A letter outside the key is an error, and so is each letter missing from the key's length: for
// the key ABC, both AB and ABCD give 1, while AD gives 2.
int errorCount(const QString &key, const QString &answer)
{
    int e = 0;
    for (const QChar c : answer)
        e += key.contains(c) ? 0 : 1;
    // Starting at 2 makes an empty answer Wrong whatever the length of the key.
    if (answer.isEmpty())
        e = 2;
    if (answer.size() < key.size())
        e += int(key.size() - answer.size());
    // One wrong letter against a one-letter key would count 1 and earn half; the extra error makes
    // it Wrong.
    if (answer.size() == key.size() && e > 0 && key.size() == 1)
        e += 1;
    return e;
}

Verdict judge(QuestionKind kind, const QString &key, const QString &answer)
{
    switch (kind) {
    case QuestionKind::SingleChoice:
    case QuestionKind::Typed:
        return key == answer ? Verdict::Right : Verdict::Wrong;
    case QuestionKind::MultipleChoice: {
        const int e = errorCount(key, answer);
        return e == 0 ? Verdict::Right : e == 1 ? Verdict::HalfRight : Verdict::Wrong;
    }
    default:
        return Verdict::NotJudged;
    }
}

int roundedPercent(qint64 hundredths, qint64 d)
{
    // A test without questions or points would divide by zero: it scores 0.
    if (d <= 0)
        return 0;
    // Adding half the divisor before the integer division rounds halves up: 250 hundredths over 4
    // questions is 62.5, and (500 + 4) / 8 gives 63.
    return int((2 * hundredths + d) / (2 * d));
}

Score scoreTest(const std::vector<TestQuestion> &questions)
{
    Score s;
    for (const TestQuestion &q : questions) {
        ++s.kv;
        s.sb += q.points;
        switch (judge(q.kind, q.key, q.answer)) {
        case Verdict::Right:
            s.kpHundredths += 100;
            s.nbHundredths += qint64(q.points) * 100;
            break;
        case Verdict::HalfRight:
            s.kpHundredths += 50;
            s.nbHundredths += qint64(q.points) * 50;
            break;
        // Wrong and unjudged questions earn nothing, but kv and sb have already counted them.
        default:
            break;
        }
    }
    s.procentVop = roundedPercent(s.kpHundredths, s.kv);
    s.procentBall = roundedPercent(s.nbHundredths, s.sb);
    return s;
}

QByteArray detailDocument(const std::vector<TestQuestion> &questions)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("RES"));
    for (const TestQuestion &q : questions) {
        xml.writeStartElement(QStringLiteral("VOPROS"));
        xml.writeAttribute(QStringLiteral("rowid"), QString::number(q.position));
        xml.writeAttribute(QStringLiteral("uid_vop"), q.id);
        xml.writeAttribute(QStringLiteral("idvop"), QString::number(q.number));
        xml.writeAttribute(QStringLiteral("Tema"), q.topic);
        xml.writeAttribute(QStringLiteral("PravOtv"), q.key);
        xml.writeAttribute(QStringLiteral("VashOtv"), q.answer);
        xml.writeAttribute(QStringLiteral("Ball"), QString::number(q.points));
        xml.writeAttribute(QStringLiteral("ZakOtk"), q.form);
        xml.writeAttribute(QStringLiteral("TypeVop"), q.typeName);
        xml.writeAttribute(QStringLiteral("typeshab"), QString::number(qint32(q.kind)));
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    // Line breaks of the layout only: line breaks inside values are written as references.
    return out.replace("\n", "\r\n");
}
