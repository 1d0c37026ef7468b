// The sign-in dialog driven as a student would: type, press, read the card; the engine behind
// it connected to a small institution.

#include "exam_setup.h"
#include "fixture_db.h"
#include "recording_messenger.h"

#include "app/engine_dialogs.h"
#include "exam/exam_engine.h"
#include "student/sign_in_dialog.h"
#include "ui/enter_clicks_buttons.h"

#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QThread>

namespace {
// "Продолжить" after a "Войти" that did not pass.
const QString kNotConfirmedMessage =
    QStringLiteral("Данные студента не подтверждены. Проверьте ИКС и фамилию и нажмите «Войти».");
} // namespace

class TestSignIn : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureDb> f;
    RecordingMessenger messenger;
    std::unique_ptr<ExamEngine> engine;
    std::unique_ptr<SignInDialog> dialog;

    // Looked up on each call, because init() replaces the dialog and a stored pointer would
    // outlive its editor.
    QLineEdit *iks() const { return dialog->card->editor(QStringLiteral("iks")); }
    QLineEdit *fam() const { return dialog->card->editor(QStringLiteral("surname")); }
    QString row(const char *name) const { return dialog->card->value(QString::fromLatin1(name)); }
    CellStyle style(const QString &name) const { return dialog->card->contentStyle(name); }

    // Types any text, one key event a character, as a keyboard with that layout would.
    static void type(QWidget *w, const QString &text)
    {
        // Digits get their real key, so 7 is sent as Qt::Key_7. Other characters go out as
        // Key_unknown and are carried by the event's text alone, which lets Cyrillic through
        // without a key code of its own.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, w, c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
    }

    void enter(const QString &number, const QString &surname)
    {
        iks()->clear();
        fam()->clear();
        type(fam(), surname);
        type(iks(), number);
        QTest::mouseClick(dialog->signInButton, Qt::LeftButton);
        QTRY_VERIFY(!engine->busy()); // the check comes back from the database worker
    }

    // "Продолжить", and the engine done with whatever it started.
    void proceed()
    {
        QTest::mouseClick(dialog->continueButton, Qt::LeftButton);
        QTRY_VERIFY(!engine->busy());
    }

    // Not part of init(), because checks() also needs a database in which the student's course has
    // no discipline.
    void addCourseBank() { addBank(*f, {}); }

private Q_SLOTS:
    // The engine lets its lock go while its folder is still there.
    void cleanup()
    {
        dialog.reset();
        engine.reset();
        f.reset();
    }

    void init()
    {
        f = std::make_unique<FixtureDb>();
        fillMiniInstitution(*f);
        messenger.shown.clear();
        engine = connectedEngine(*f, examSetupIn(f->folder()));
        QVERIFY(engine);
        // What the engine tells goes to the same messenger, as in the main window.
        connect(engine.get(), &ExamEngine::failure, this, [this](const Outcome &o) { messenger.error(describe(o)); });
        dialog = std::make_unique<SignInDialog>(messenger);
        bindSignIn(*dialog, *engine);
        dialog->show();
    }

    void layoutAsDesigned()
    {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Карточка студента"));
        // The Latin C inside the caption is intended.
        QCOMPARE(dialog->card->caption(QStringLiteral("iks")), QStringLiteral("* ИКC - CЖК - ICS"));
        QCOMPARE(dialog->card->caption(QStringLiteral("course")), QStringLiteral("Курс | Курсы | Course"));
        // The row exists on the card but is hidden.
        QVERIFY(!dialog->card->isRowVisible(QStringLiteral("firstName")));
        QVERIFY(!dialog->continueButton->isEnabled());
        QCOMPARE(iks()->maxLength(), 7);
        QCOMPARE(fam()->maxLength(), 50);
    }

    // Enter on "Войти", and Enter again before the answer comes: the sign-in goes on, never to "Отмена".
    void aSecondEnterWhileWaitingKeepsTheSignIn()
    {
        addCourseBank();
        // As in the client: Enter presses the focused button.
        EnterClicksButtons enterClicks;
        qApp->installEventFilter(&enterClicks);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        type(fam(), QStringLiteral("Иванов"));
        type(iks(), QStringLiteral("1234567"));
        dialog->signInButton->setFocus();
        // The server is slow: the check waits behind a job that takes a while.
        engine->database().post([](MainConnection &) { QThread::msleep(500); });
        QTest::keyClick(dialog->signInButton, Qt::Key_Return);
        QVERIFY(engine->busy());
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, Qt::Key_Return);
        QTRY_VERIFY(!engine->busy());
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->continueButton->isEnabled());
        QVERIFY(dialog->continueButton->hasFocus());
        qApp->removeEventFilter(&enterClicks);
    }

    void keyFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits") << QStringLiteral("0123456") << QStringLiteral("0123456");
        // Typed characters are judged one by one: a and Б are dropped while the digits around them
        // stay.
        QTest::newRow("letters refused") << QStringLiteral("1a2Б3") << QStringLiteral("123");
        QTest::newRow("percent and apostrophe") << QStringLiteral("1%'2") << QStringLiteral("1%'2");
        QTest::newRow("other signs refused") << QStringLiteral("1-2 3.") << QStringLiteral("123");
    }

    void keyFilter()
    {
        QFETCH(QString, typed);
        type(iks(), typed);
        QTEST(iks()->text(), "kept");
        type(fam(), QStringLiteral("aБ1"));
        QCOMPARE(fam()->text(), QStringLiteral("aБ1")); // other rows are not filtered
    }

    void backspaceAccepted()
    {
        QTest::keyClicks(iks(), QStringLiteral("12"));
        // Backspace is a key press like the others; a filter that let only the listed characters
        // through would swallow it and leave 12.
        QTest::keyClick(iks(), Qt::Key_Backspace);
        QCOMPARE(iks()->text(), QStringLiteral("1"));
    }

    void checks_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<int>("fixture"); // 0 complete, 1 no trajectory, 2 no discipline of the course
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("canContinue");
        QTest::newRow("empty IKS") << QString() << QStringLiteral("Иванов") << 0 << QStringLiteral("e:Укажите ваш ИКС.")
                                   << false;
        QTest::newRow("wrong surname") << QStringLiteral("1234567") << QStringLiteral("Петров") << 0
                                       << QStringLiteral(
                                              "e:Неверные фамилия или ИКС.\nПроверьте правильность введенных данных.")
                                       << false;
        // The first six digits of an existing number: the number has to match whole, not as a
        // prefix.
        QTest::newRow("shorter IKS") << QStringLiteral("123456") << QStringLiteral("Иванов") << 0
                                     << QStringLiteral(
                                            "e:Неверные фамилия или ИКС.\nПроверьте правильность введенных данных.")
                                     << false;
        // The expected message is empty because this failure is written into the card's rows
        // instead of being shown as a message.
        QTest::newRow("no trajectory") << QStringLiteral("1234567") << QStringLiteral("Иванов") << 1 << QString()
                                       << false;
        QTest::newRow("no discipline of the course")
            << QStringLiteral("1234567") << QStringLiteral("Иванов") << 2 << QString() << false;
        QTest::newRow("success") << QStringLiteral("1234567") << QStringLiteral("Иванов") << 0 << QString() << true;
    }

    void checks()
    {
        QFETCH(QString, number);
        QFETCH(QString, surname);
        QFETCH(int, fixture);
        QFETCH(QString, message);
        QFETCH(bool, canContinue);
        if (fixture == 1)
            f->db().runText(QStringLiteral("DELETE FROM LocalTable_Trajectory"));
        if (fixture != 2)
            addCourseBank();
        enter(number, surname);
        QCOMPARE(messenger.shown, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(dialog->continueButton->isEnabled(), canContinue);
        // From the keyboard, Enter goes on: the focus is where the next step is.
        QCOMPARE(dialog->continueButton->hasFocus(), canContinue);
        const QString planMissing =
            QStringLiteral("Не найден план контроля учебных достижений для вашей специальности!");
        for (const QString &name : specialityRowNames()) {
            if (fixture == 1) {
                QCOMPARE(row(name.toLatin1().constData()), planMissing);
                QCOMPARE(style(name), CellStyle::Error1);
            } else if (message.isEmpty()) {
                QCOMPARE(style(name), CellStyle::TreeBack);
            } else {
                QCOMPARE(row(name.toLatin1().constData()), QString()); // unchanged
            }
        }
        if (fixture == 2) {
            QCOMPARE(row("course"), QStringLiteral("Не найдены дисциплины для вашего курса!"));
            QCOMPARE(style(kCourseRow), CellStyle::Error1);
        }
        if (canContinue) {
            QCOMPARE(row("speciality_ru"), QStringLiteral("Информатика 0518000"));
            QCOMPARE(row("department_eng"), QStringLiteral("Russian"));
            QCOMPARE(row("course"), QStringLiteral("2"));
            QCOMPARE(style(kCourseRow), CellStyle::TreeBack);
        }
    }

    // "Продолжить" after a check that passed closes the card with the student let in.
    void continueLetsTheCheckedStudentIn()
    {
        addCourseBank();
        enter(QStringLiteral("1234567"), QStringLiteral("Иванов"));
        proceed();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!dialog->isVisible());
        QVERIFY(messenger.shown.isEmpty());
        QCOMPARE(engine->state(), ExamState::SignedIn);
        QCOMPARE(engine->student().student.uid_stud, mini::student);
    }

    void secondCheckWithWrongSurnameSignsNobodyIn()
    {
        addCourseBank();
        enter(QStringLiteral("1234567"), QStringLiteral("Иванов"));
        enter(QStringLiteral("1234567"), QStringLiteral("Петров"));
        QCOMPARE(messenger.shown.size(), 1);
        QVERIFY(dialog->continueButton->isEnabled()); // never disabled again
        QCOMPARE(row("course"), QString());           // no longer the checked student's
        proceed();
        QVERIFY(dialog->isVisible()); // nothing to carry out
        QCOMPARE(messenger.shown.last(), QStringLiteral("e:") + kNotConfirmedMessage);
        QVERIFY(!engine->signedIn());
    }

    void everyOtherWayOutSignsNobodyIn_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Отмена") << QStringLiteral("cancel");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("caption's close button") << QStringLiteral("close");
    }

    void everyOtherWayOutSignsNobodyIn()
    {
        QFETCH(QString, way);
        addCourseBank();
        enter(QStringLiteral("1234567"), QStringLiteral("Иванов"));
        if (way == u"cancel")
            QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
        else if (way == u"escape")
            QTest::keyClick(iks(), Qt::Key_Escape);
        else
            dialog->close();
        QTRY_VERIFY(!engine->busy());
        QVERIFY(!dialog->isVisible());
        QVERIFY(!engine->signedIn());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }

    void onlyACheckThatPassedSignsIn()
    {
        // A passed check, then one whose course step fails: "Продолжить" stays enabled but must
        // not carry out the sign-in, and leaving by Escape signs nobody in.
        addCourseBank();
        enter(QStringLiteral("1234567"), QStringLiteral("Иванов"));
        QVERIFY(dialog->continueButton->isEnabled());
        f->db().runText(QStringLiteral("DELETE FROM LocalTable_BankDis"));
        enter(QStringLiteral("1234567"), QStringLiteral("Иванов"));
        QCOMPARE(row("course"), QStringLiteral("Не найдены дисциплины для вашего курса!"));
        proceed();
        QVERIFY(dialog->isVisible());
        QCOMPARE(messenger.shown.last(), QStringLiteral("e:") + kNotConfirmedMessage);
        QVERIFY(!engine->signedIn());
        QTest::keyClick(iks(), Qt::Key_Escape);
        QTRY_VERIFY(!engine->busy());
        QVERIFY(!dialog->isVisible());
        QVERIFY(!engine->signedIn());
    }

    void failedCheckClearsTheCard()
    {
        addCourseBank();
        enter(QStringLiteral("1234567"), QStringLiteral("Иванов"));
        QCOMPARE(row("course"), QStringLiteral("2"));
        enter(QStringLiteral("1234567"), QStringLiteral("Петров"));
        // These rows were filled by the first check, so an empty value shows that they were
        // cleared, not merely left alone.
        for (const QString &name : specialityRowNames())
            QCOMPARE(row(name.toLatin1().constData()), QString());
        QCOMPARE(row("course"), QString());
        // The trajectory step failing leaves no course of the student before either.
        enter(QStringLiteral("1234567"), QStringLiteral("Иванов"));
        // The course row was filled again just before, so the final comparison would fail if this
        // step left the old 2 in place.
        f->db().runText(QStringLiteral("DELETE FROM LocalTable_Trajectory"));
        enter(QStringLiteral("1234567"), QStringLiteral("Иванов"));
        QCOMPARE(row("course"), QString());
    }

    // A paste into the IKS obeys the keys' rule: letters are refused, a number is taken.
    void pasteIntoTheIks()
    {
        // insert() sends no key events, so the rule must hold for the editor's text too. The seven
        // digits inserted next fill its maximum length exactly.
        iks()->insert(QStringLiteral("Иванов"));
        QCOMPARE(iks()->text(), QString());
        iks()->insert(QStringLiteral("1234567"));
        QCOMPARE(iks()->text(), QStringLiteral("1234567"));
    }

    void pastedValuesLoseInvisibleSpaces()
    {
        addCourseBank();
        type(iks(), QStringLiteral("1234567"));
        fam()->setText(QStringLiteral(" Иванов\n"));
        QTest::mouseClick(dialog->signInButton, Qt::LeftButton);
        QTRY_VERIFY(!engine->busy()); // the check comes back from the database worker
        QVERIFY(messenger.shown.isEmpty());
        QVERIFY(dialog->continueButton->isEnabled());
        proceed();
        QVERIFY(engine->signedIn());
        QCOMPARE(engine->student().student.uid_stud, mini::student);
    }
};

// The dialog is made of widgets, which need the full QApplication that this macro creates.
QTEST_MAIN(TestSignIn)
#include "tst_sign_in.moc"
