#include "scoring.h"

#include <QXmlStreamWriter>

int errorCount(const QString &key, const QString &answer)
{
    int e = 0;
    for (const QChar c : answer)
        e += key.contains(c) ? 0 : 1;
    if (answer.isEmpty())
        e = 2;
    if (answer.size() < key.size())
        e += int(key.size() - answer.size());
    if (answer.size() == key.size() && e > 0 && key.size() == 1)
        e += 1;
    return e;
}

Verdict judge(int typeshab, const QString &key, const QString &answer)
{
    switch (typeshab) {
    case 100:
    case 200:
        return key == answer ? Verdict::Right : Verdict::Wrong;
    case 300: {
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
    return int((2 * hundredths + d) / (2 * d));
}

Score scoreTest(const TestTable &test)
{
    Score s;
    for (const TestQuestionRow &row : test.allRows()) {
        ++s.kv;
        s.sb += row.Ball;
        switch (judge(row.typeshab, row.PravOtv, row.VashOtv)) {
        case Verdict::Right:
            s.kpHundredths += 100;
            s.nbHundredths += qint64(row.Ball) * 100;
            break;
        case Verdict::HalfRight:
            s.kpHundredths += 50;
            s.nbHundredths += qint64(row.Ball) * 50;
            break;
        default:
            break;
        }
    }
    s.procentVop = roundedPercent(s.kpHundredths, s.kv);
    s.procentBall = roundedPercent(s.nbHundredths, s.sb);
    return s;
}

QByteArray detailDocument(const TestTable &test)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("RES"));
    for (const TestQuestionRow &row : test.allRows()) {
        xml.writeStartElement(QStringLiteral("VOPROS"));
        xml.writeAttribute(QStringLiteral("rowid"), QString::number(row.rowid));
        xml.writeAttribute(QStringLiteral("uid_vop"), row.uid_vop);
        xml.writeAttribute(QStringLiteral("idvop"), QString::number(row.idvop));
        xml.writeAttribute(QStringLiteral("Tema"), row.Tema);
        xml.writeAttribute(QStringLiteral("PravOtv"), row.PravOtv);
        xml.writeAttribute(QStringLiteral("VashOtv"), row.VashOtv);
        xml.writeAttribute(QStringLiteral("Ball"), QString::number(row.Ball));
        xml.writeAttribute(QStringLiteral("ZakOtk"), row.ZakOtk);
        xml.writeAttribute(QStringLiteral("TypeVop"), row.TypeVop);
        xml.writeAttribute(QStringLiteral("typeshab"), QString::number(row.typeshab));
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    // Line breaks of the layout only: line breaks inside values are written as references.
    return out.replace("\n", "\r\n");
}
