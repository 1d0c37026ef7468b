#include "demo_bank.h"

#include "demo_questions.h"

qint64 addTodaysDemoBank(FixtureDb &f, int count)
{
    const QString bank = addBankForToday(f, count);
    qint64 pdfBytes = 0;
    int idvop = 0;
    // One seed gives one batch, so the seed rises until count rows are in; the break cuts short a
    // batch that holds more than are still needed.
    for (quint32 seed = 1; idvop < count; ++seed)
        for (const DemoQuestion &q : demoQuestions(DemoLanguage::Ru, QStringLiteral("Математика"), seed)) {
            if (idvop == count)
                break;
            ++idvop;
            pdfBytes += q.pdf.size();
            f.insert("LocalTable_DocumentPart", {{"uid_bank", bank},
                                                 {"uid_vop", guid(8000 + idvop)},
                                                 {"idvop", idvop},
                                                 {"Tema", q.topic},
                                                 {"PravOtv", q.correctAnswer},
                                                 {"typeshab", q.typeshab},
                                                 {"Ball", 1},
                                                 {"PDFStream", q.pdf}});
        }
    writeSqliteCredentials(f.folder(), QStringLiteral("fixture.sqlite"));
    return pdfBytes;
}

void addOneGradeScale(FixtureDb &f)
{
    f.insert(
        "TableRazBall",
        {{"uid_razball", guid(81)},
         {"defaultraz", 1},
         {"razdetail", QStringLiteral("<S><B start=\"0\" end=\"100\" ocenka=\"удовлетворительно\" kGPA=\"2\"/></S>")}});
}
