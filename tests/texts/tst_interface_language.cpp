// The interface language's owner without windows: the words an outcome gets in each language, the
// Russian beneath a text that sends the student to the operator, the locale of numbers.

#include "records/number_text.h"
#include "records/outcome.h"
#include "texts/chooser_text.h"
#include "texts/interface_language.h"

#include <QSignalSpy>
#include <QTest>

class TestInterfaceLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void operatorTextsKeepTheirRussian_data()
    {
        QTest::addColumn<DisplayLanguage>("language");
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("russian");
        const QString scale = QStringLiteral("Разбалловка задана неверно. Обратитесь к оператору.");
        const int scaleCode = int(OutcomeCode::ScaleGradesNothing);
        QTest::newRow("Russian") << DisplayLanguage::Ru << scale << scaleCode << scale;
        QTest::newRow("Kazakh") << DisplayLanguage::Kz
                                << QStringLiteral("Бағалау шкаласы дұрыс берілмеген. Операторға хабарласыңыз.\n\n") +
                                       scale
                                << scaleCode << scale;
        QTest::newRow("English") << DisplayLanguage::Eng
                                 << QStringLiteral("The grading scale is set wrong. Ask the operator.\n\n") + scale
                                 << scaleCode << scale;
        // The administrator reads Russian too.
        const QString bank = QStringLiteral("В банке вопросов этой дисциплины недостаточно вопросов для её шаблона "
                                            "выборки. Тест не сформирован; обратитесь к администратору.");
        QTest::newRow("English, to the administrator")
            << DisplayLanguage::Eng
            << QStringLiteral("The question bank of this discipline has too few questions for its selection template. "
                              "No test was made; ask the administrator.\n\n") +
                   bank
            << int(OutcomeCode::BankTooSmall) << bank;
    }
    void operatorTextsKeepTheirRussian()
    {
        QFETCH(DisplayLanguage, language);
        QFETCH(QString, said);
        QFETCH(int, code);
        QFETCH(QString, russian);
        InterfaceLanguage owner;
        owner.set(language);
        QCOMPARE(describe(Outcome(OutcomeCode(code))), said);
        // The log keeps Russian whatever the student reads.
        QCOMPARE(describeInRussian(Outcome(OutcomeCode(code))), russian);
    }

    void otherTextsAreSaidOnce()
    {
        InterfaceLanguage owner;
        owner.set(DisplayLanguage::Eng);
        QCOMPARE(describe(Outcome(OutcomeCode::IksMissing)), QStringLiteral("Enter your ICS."));
    }

    void aSwitchIsToldOnceAndBack()
    {
        InterfaceLanguage owner;
        QSignalSpy changed(&owner, &InterfaceLanguage::changed);
        owner.set(DisplayLanguage::Kz);
        owner.set(DisplayLanguage::Kz);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(texts::disciplineStatus(4, QDate(2026, 5, 4), {}), QStringLiteral("тапсыру күні 04.05.2026"));
        QCOMPARE(decimalText(2.5), QStringLiteral("2,5"));
        owner.set(DisplayLanguage::Eng);
        QCOMPARE(decimalText(2.5), QStringLiteral("2.5"));
        owner.set(DisplayLanguage::None); // nobody's language: Russian
        QCOMPARE(owner.current(), DisplayLanguage::Ru);
        QCOMPARE(texts::disciplineStatus(0, {}, {}), QStringLiteral("можно сдать сегодня"));
    }
};

QTEST_GUILESS_MAIN(TestInterfaceLanguage)
#include "tst_interface_language.moc"
