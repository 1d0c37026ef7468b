// What the typed-answer cell lets through.

#include "app/answer_delegate.h"

#include <QTest>

// Passes whole strings to the typed-answer validator and checks which ones it accepts: control
// characters, broken Unicode and anything longer than 500 characters are turned away. Each data
// row runs the test slot once with a validator of its own, so no row depends on another.
class TestAnswerDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedAnswersKeepWhatTheStudentSees_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << QStringLiteral("42") << true;
        QTest::newRow("tab inside") << QStringLiteral("4\t2") << false;
        QTest::newRow("line break") << QStringLiteral("4\n2") << false;
        QTest::newRow("carriage return") << QStringLiteral("4\r2") << false;
        QTest::newRow("control character") << QStringLiteral("4") + QChar(0x1) << false;
        QTest::newRow("lone surrogate") << QStringLiteral("4") + QChar(0xD800) << false;
        QTest::newRow("not a character") << QStringLiteral("4") + QChar(0xFFFE) << false;
        // This character takes two UTF-16 units, a proper surrogate pair, so it passes although
        // one half alone is refused above.
        QTest::newRow("beyond the first plane") << QString::fromUcs4(U"4😀") << true;
        QTest::newRow("500 characters") << QString(500, u'x') << true;
        QTest::newRow("501 characters") << QString(501, u'x') << false;
    }

    void typedAnswersKeepWhatTheStudentSees()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        TypedAnswerValidator validator;
        int position = 0;
        // Intermediate counts as refused here, just like Invalid.
        QCOMPARE(validator.validate(typed, position) == QValidator::Acceptable, accepted);
    }
};

QTEST_GUILESS_MAIN(TestAnswerDelegate)
#include "tst_answer_delegate.moc"
