// Every outcome's words: each code in the table with the exact text a person reads.
#include "texts/outcome_text.h"

#include <QMetaEnum>
#include <QSet>
#include <QTest>

namespace {

struct Case
{
    const char *name;
    Outcome outcome;
    QString words;
};
using Cases = std::vector<Case>;

Outcome with(OutcomeCode code, QStringList args = {}, QString driverLine = {}, std::vector<Outcome> causes = {})
{
    Outcome o(code, std::move(args), std::move(driverLine));
    o.causes = std::move(causes);
    return o;
}

// One function a block, so that each library's codes are listed beside each other.
void general(Cases &c)
{
    c.push_back({"program error", with(OutcomeCode::UnexpectedFailure, {QStringLiteral("bad_alloc")}),
                 QStringLiteral("bad_alloc")});
    c.push_back(
        {"program error without words", with(OutcomeCode::UnexpectedFailure), QStringLiteral("Неизвестная ошибка.")});
    c.push_back({"composed text with its cause",
                 [] {
                     Outcome o(QStringLiteral("Не удалось."));
                     o.causes.push_back(Outcome(QStringLiteral("Причина.")));
                     return o;
                 }(),
                 QStringLiteral("Не удалось.\nПричина.")});
}

void data(Cases &) {}
void config(Cases &) {}
void student(Cases &) {}
void assembly(Cases &) {}
void results(Cases &) {}
void journal(Cases &) {}
void exam(Cases &) {}
void update(Cases &) {}
void media(Cases &) {}

Cases allCases()
{
    Cases c;
    for (auto block : {general, data, config, student, assembly, results, journal, exam, update, media})
        block(c);
    return c;
}

} // namespace

class TestTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void words_data()
    {
        QTest::addColumn<int>("index");
        const Cases cases = allCases();
        for (int i = 0; i < int(cases.size()); ++i)
            QTest::newRow(cases[i].name) << i;
    }
    void words()
    {
        QFETCH(int, index);
        const Case c = allCases().at(index);
        QCOMPARE(describe(c.outcome), c.words);
    }

    // A code added without its words in the table fails here.
    void everyCodeHasWordsInTheTable()
    {
        QSet<int> listed;
        for (const Case &c : allCases())
            listed.insert(int(c.outcome.code));
        const QMetaEnum codes = QMetaEnum::fromType<OutcomeCode>();
        for (int i = 0; i < codes.keyCount(); ++i) {
            const QByteArray key = codes.key(i);
            if (key == "Text" || key.endsWith("First"))
                continue;
            QVERIFY2(listed.contains(codes.value(i)), key.constData());
            QVERIFY2(!describe(Outcome(OutcomeCode(codes.value(i)))).isEmpty(), key.constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestTexts)
#include "tst_texts.moc"
