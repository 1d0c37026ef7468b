// The sign-in dialog driven as a student would: type, press, read the card.

#include "fixture_db.h"
#include "recording_messenger.h"

#include "student/sign_in_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestSignIn : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureDb> f;
    std::unique_ptr<SessionState> st;
    RecordingMessenger messenger;
    std::unique_ptr<MainConnection> connection;
    std::unique_ptr<TFormLocalKartStudentZORAX_WEB> dialog;

    QLineEdit *iks() const { return dialog->oVG_KartStud->editor(QStringLiteral("oVG_KartStud_IKS")); }
    QLineEdit *fam() const { return dialog->oVG_KartStud->editor(QStringLiteral("oVG_KartStud_Fam")); }
    QString row(const char *name) const { return dialog->oVG_KartStud->value(QString::fromLatin1(name)); }
    CellStyle style(const QString &name) const { return dialog->oVG_KartStud->contentStyle(name); }

    // Types any text, one key event a character, as a keyboard with that layout would.
    static void type(QWidget *w, const QString &text)
    {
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
        QTest::mouseClick(dialog->oVG_KartStud_Authen, Qt::LeftButton);
    }

    void addCourseBank() { addBank(*f, {}); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<FixtureDb>();
        fillMiniInstitution(*f);
        st = std::make_unique<SessionState>();
        messenger.shown.clear();
        connection = std::make_unique<MainConnection>(*st, messenger, f->factory());
        dialog = std::make_unique<TFormLocalKartStudentZORAX_WEB>(*st, *connection, messenger);
        dialog->show();
    }

    void layoutAsSpecified()
    {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Карточка студента"));
        // The Latin C inside the caption is intended.
        QCOMPARE(dialog->oVG_KartStud->caption(QStringLiteral("oVG_KartStud_IKS")), QStringLiteral("* ИКC - CЖК - ICS"));
        QCOMPARE(dialog->oVG_KartStud->caption(QStringLiteral("oVG_KartStud_num_kurs")), QStringLiteral("Курс | Курсы | Course"));
        QVERIFY(!dialog->oVG_KartStud->isRowVisible(QStringLiteral("oVG_KartStud_Ima")));
        QVERIFY(!dialog->oSkinSpeedButton_Ok->isEnabled());
        QCOMPARE(iks()->maxLength(), 7);
        QCOMPARE(fam()->maxLength(), 50);
    }

    void keyFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits") << QStringLiteral("0123456") << QStringLiteral("0123456");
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
        QTest::newRow("empty IKS") << QString() << QStringLiteral("Иванов") << 0 << QStringLiteral("e:Укажите ваш ИКС.") << false;
        QTest::newRow("wrong surname") << QStringLiteral("1234567") << QStringLiteral("Петров") << 0
                                       << QStringLiteral("e:Неверные фамилия или ИКС.\nПроверьте правильность введенных данных.") << false;
        QTest::newRow("shorter IKS") << QStringLiteral("123456") << QStringLiteral("Иванов") << 0
                                     << QStringLiteral("e:Неверные фамилия или ИКС.\nПроверьте правильность введенных данных.") << false;
        QTest::newRow("no trajectory") << QStringLiteral("1234567") << QStringLiteral("Иванов") << 1 << QString() << false;
        QTest::newRow("no discipline of the course") << QStringLiteral("1234567") << QStringLiteral("Иванов") << 2 << QString() << false;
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
        QCOMPARE(dialog->oSkinSpeedButton_Ok->isEnabled(), canContinue);
        const QString planMissing = QStringLiteral("Не найден план контроля учебных достижений для вашей специальности!");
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
            QCOMPARE(row("oVG_KartStud_num_kurs"), QStringLiteral("Не найдены дисциплины для вашего курса!"));
            QCOMPARE(style(kCourseRow), CellStyle::Error1);
        }
        if (canContinue) {
            QCOMPARE(row("oVG_KartStud_allspec_ru"), QStringLiteral("Информатика 0518000"));
            QCOMPARE(row("oVG_KartStud_otdelenie_eng"), QStringLiteral("Russian"));
            QCOMPARE(row("oVG_KartStud_num_kurs"), QStringLiteral("2"));
            QCOMPARE(style(kCourseRow), CellStyle::TreeBack);
        }
    }

    void acceptCopiesStudentAndTrajectory()
    {
        addCourseBank();
        enter(QStringLiteral("1234567"), QStringLiteral("Иванов"));
        QTest::mouseClick(dialog->oSkinSpeedButton_Ok, Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(st->oStudentData.uid_stud, mini::stud);
        QCOMPARE(st->oStudentData.id_stud, 501);
        QCOMPARE(st->oStudentData.fio_kz, QStringLiteral("Иванов  Сергеевич"));
        QCOMPARE(st->oStudentData.uid_semestr_kurs, mini::semestr);
        QCOMPARE(st->oStudentData.nameotdelenie_ru, QStringLiteral("русское"));
        QCOMPARE(st->oStudentData.num_kurs, 2);
        QCOMPARE(st->oTrajData.uid_traj, mini::traj);
        QCOMPARE(st->oTrajData.id_form_obuch, 11);
        QCOMPARE(st->oTrajData.shifr_special, QStringLiteral("0518000"));
        QCOMPARE(st->oTrajData.nameotdel_ru, QString());
    }

    void secondCheckWithWrongSurnameSignsNobodyIn()
    {
        addCourseBank();
        enter(QStringLiteral("1234567"), QStringLiteral("Иванов"));
        enter(QStringLiteral("1234567"), QStringLiteral("Петров"));
        QCOMPARE(messenger.shown.size(), 1);
        QVERIFY(dialog->oSkinSpeedButton_Ok->isEnabled()); // never disabled again
        QCOMPARE(row("oVG_KartStud_num_kurs"), QStringLiteral("2")); // the card as it was
        QTest::mouseClick(dialog->oSkinSpeedButton_Ok, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(st->oStudentData.uid_stud, QString());
    }

    void cancelEmptiesAndCloseButtonClearsNothing()
    {
        addCourseBank();
        st->oStudentData.uid_stud = QStringLiteral("x");
        st->oTrajData.uid_traj = QStringLiteral("y");
        dialog->close(); // the caption's close button
        QCOMPARE(st->oStudentData.uid_stud, QStringLiteral("x"));
        dialog->show();
        QTest::mouseClick(dialog->oSkinSpeedButton_Cancel, Qt::LeftButton);
        QCOMPARE(st->oStudentData.uid_stud, QString());
        QCOMPARE(st->oTrajData.uid_traj, QString());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }

    void nullNamesAndNumbersSignIn()
    {
        addCourseBank();
        f->db().runText(QStringLiteral("UPDATE TableStudent SET ima_ru = NULL, otch_ru = NULL, id_stud = NULL, ikt = NULL"));
        f->db().runText(QStringLiteral("UPDATE LocalTable_Trajectory SET id_traj = NULL"));
        enter(QStringLiteral("1234567"), QStringLiteral("Иванов"));
        QTest::mouseClick(dialog->oSkinSpeedButton_Ok, Qt::LeftButton);
        QCOMPARE(st->oStudentData.id_stud, 0);
        QCOMPARE(st->oStudentData.fio_ru, QStringLiteral("Иванов"));
        QCOMPARE(st->oTrajData.id_traj, 0);
    }
};

QTEST_MAIN(TestSignIn)
#include "tst_sign_in.moc"
