// The eligibility batch on the embedded engine: one case per rule.

#include "fixture_db.h"

#include <QDate>
#include <QTest>

namespace {

// Runs the Statement::DisciplinesToday batch on small databases and checks which banks it lists,
// with what status and in what order, and how it reports failure. status_data() feeds status(),
// which turns one table row into a bank, perhaps a result row, and one run of the batch; the other
// two tests build their own banks. Every run starts from a new FixtureDb, which
// fillMiniInstitution() must fill before addBank() is called. RowResult crosses the data table as
// an int and is cast back in status().
enum class RowResult { None, Live, Deleted };

// The time is appended as plain text, giving values such as "2023-12-25 00:00:00.000". The
// midnight default matters: the batch is expected to treat today at 10:30 as another day.
QString dayText(const QDate &d, const char *time = "00:00:00.000")
{
    return d.toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time);
}

Params batchParams(bool checkDate)
{
    // The student's id goes in lower case while status() stores the result row under mini::student
    // unchanged, so the match must not hang on letter case.
    return {{QStringLiteral("IKS"), QStringLiteral("1234567")},
            {QStringLiteral("lcheck_control_date"), checkDate},
            {QStringLiteral("num_kurs"), 2},
            {QStringLiteral("uid_traj"), mini::trajectory},
            {QStringLiteral("uid_stud"), mini::student.toLower()}};
}

} // namespace

class TestEligibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The values streamed into a row must follow the order and the types of the columns declared
    // here. That is why the result kinds are converted to int first, and the date is held as a
    // QVariant, whose null form means no control date.
    void status_data()
    {
        QTest::addColumn<bool>("selection");
        QTest::addColumn<QVariant>("controlDate");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("checkDate");
        QTest::addColumn<int>("variant"); // 1 other attestation, 2 old semester, 3 other course, 4 not current
        QTest::addColumn<int>("status");  // -1: not listed
        QTest::addColumn<QString>("text");

        const QVariant today = dayText(QDate::currentDate());
        const QString can = QStringLiteral("можно сдать сегодня");
        const QString graded = QStringLiteral("оценка выставлена отделом контроля и оценки");
        const int none = int(RowResult::None), live = int(RowResult::Live), deleted = int(RowResult::Deleted);
        QTest::newRow("startable today") << true << today << none << true << 0 << 0 << can;
        QTest::newRow("no selection") << false << today << none << true << 0 << 1
                                      << QStringLiteral("не создана выборка");
        // Shows precedence: a missing selection gives 1 even where a live result alone would give
        // 2.
        QTest::newRow("no selection wins over a result")
            << false << today << live << true << 0 << 1 << QStringLiteral("не создана выборка");
        QTest::newRow("graded") << true << today << live << true << 0 << 2 << graded;
        // A result row with is_deleted set counts as no result, so the discipline can be started
        // again.
        QTest::newRow("deleted result does not close") << true << today << deleted << true << 0 << 0 << can;
        QTest::newRow("no control date") << true << QVariant() << none << true << 0 << 3
                                         << QStringLiteral("не указана дата проведения контроля");
        // With the date check switched off, neither a missing date (3) nor another day (4) holds
        // the discipline back; both become 0.
        QTest::newRow("no control date, switch off") << true << QVariant() << none << false << 0 << 0 << can;
        QTest::newRow("another day") << true << QVariant(QStringLiteral("2023-12-25 00:00:00.000")) << none << true << 0
                                     << 4 << QStringLiteral("сдаётся 25.12.2023");
        QTest::newRow("another day, switch off")
            << true << QVariant(QStringLiteral("2023-12-25 00:00:00.000")) << none << false << 0 << 0 << can;
        // The date is right but the time is not midnight, so the status is 4 and the text names
        // today's own date.
        QTest::newRow("today with a time of day")
            << true << QVariant(dayText(QDate::currentDate(), "10:30:00.000")) << none << true << 0 << 4
            << QStringLiteral("сдаётся ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        // The live result decides before the date does: 2, although the date alone would give 4.
        QTest::newRow("graded before the date is looked at")
            << true << QVariant(QStringLiteral("2023-12-25 00:00:00.000")) << live << true << 0 << 2 << graded;
        // From here on the bank is not listed at all. The text stays empty because status()
        // returns before comparing it.
        QTest::newRow("other attestation type") << true << today << none << true << 1 << -1 << QString();
        QTest::newRow("semester not current") << true << today << none << true << 2 << -1 << QString();
        QTest::newRow("current semester of another course") << true << today << none << true << 3 << -1 << QString();
        QTest::newRow("not current in the trajectory") << true << today << none << true << 4 << -1 << QString();
    }

    void status()
    {
        QFETCH(bool, selection);
        QFETCH(QVariant, controlDate);
        QFETCH(int, result);
        QFETCH(bool, checkDate);
        QFETCH(int, variant);
        QFETCH(int, status);
        QFETCH(QString, text);

        FixtureDb f;
        fillMiniInstitution(f);
        BankOptions options;
        options.withSelection = selection;
        options.controlDate = controlDate;
        // Each variant from 1 to 4 spoils one option and leaves the others fitting, so an empty
        // list can be put down to that option.
        options.attestation = variant == 1 ? mini::otherAttestation : mini::attestation;
        options.semester = variant == 2 ? mini::oldSemester : variant == 3 ? mini::otherCourseSemester : mini::semester;
        options.currentTrajDis = variant != 4;
        const QString bank = addBank(f, options);
        // RowResult::None inserts nothing; the other two kinds insert the same row and differ in
        // is_deleted alone.
        if (RowResult(result) != RowResult::None)
            f.insert("LocalTable_Res", {{"uid_stud", mini::student},
                                        {"uid_bank", bank},
                                        {"is_deleted", RowResult(result) == RowResult::Deleted ? 1 : 0}});

        const ResultSet r = f.db().run(Statement::DisciplinesToday, batchParams(checkDate));
        QCOMPARE(r.output(u"NERROR").toInt(), 0);
        // A null value also converts to 0, so the check above would pass without any flag having
        // been set. The two spellings also show that output names are found whatever their case.
        QVERIFY(!r.output(u"nerror").isNull());
        if (status < 0) {
            QCOMPARE(r.rowCount(), 0);
            return;
        }
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.columns().size(), 41);
        QCOMPARE(r.integer(0, u"check_status"), status);
        for (const char16_t *column : {u"discheck_ru", u"discheck_kz", u"discheck_eng"})
            QCOMPARE(r.text(0, column), text);
        // Without a selection the row still comes back, with the guid(0) id and a question count
        // of 0.
        QCOMPARE(r.text(0, u"uid_viborka"), selection ? guid(4001) : guid(0));
        QCOMPARE(r.integer(0, u"allvop"), selection ? 10 : 0);
        QCOMPARE(r.text(0, u"name_dis_ru"), QStringLiteral("Дисциплина"));
        QCOMPARE(r.text(0, u"atest_ru"), QStringLiteral("Зимняя сессия"));
        QCOMPARE(r.text(0, u"nameotdelenie_ru"), QStringLiteral("русское"));
        QCOMPARE(r.integer(0, u"timer_vop"), 45);
        QCOMPARE(r.integer(0, u"term"), 1);
        if (!controlDate.isNull())
            QVERIFY(r.value(0, u"control_date").toDateTime().isValid());
    }

    void orderedByStatusThenBank()
    {
        FixtureDb f;
        fillMiniInstitution(f);
        // Pairs of bank number and kind: 0 can be started, 1 has no selection, 3 has no control
        // date. The kinds equal the statuses they lead to.
        const int banks[][2] = {{7, 0}, {3, 1}, {5, 0}, {2, 3}, {9, 1}};
        for (const auto &[n, kind] : banks) {
            BankOptions s;
            s.n = n;
            s.withSelection = kind != 1;
            s.controlDate = kind == 3 ? QVariant() : QVariant(dayText(QDate::currentDate()));
            addBank(f, s);
        }
        const ResultSet r = f.db().run(Statement::DisciplinesToday, batchParams(true));
        QList<int> order;
        for (int i = 0; i < r.rowCount(); ++i)
            order << int(r.integer(i, u"id_bank"));
        // Status 0 gives 5 and 7, status 1 gives 3 and 9, status 3 gives 2. Bank 2 has the lowest
        // number yet comes last, so sorting by number alone would fail, as would insertion order.
        QCOMPARE(order, (QList<int>{5, 7, 3, 9, 2}));
    }

    void tooLongValueRollsBackWithFlag()
    {
        FixtureDb f;
        fillMiniInstitution(f);
        BankOptions s;
        // One character over what the batch accepts. The failure arrives as flag 1 with no rows,
        // not as an exception.
        s.teacher = QString(101, u'ж');
        addBank(f, s);
        const ResultSet r = f.db().run(Statement::DisciplinesToday, batchParams(true));
        QCOMPARE(r.output(u"nerror").toInt(), 1);
        QCOMPARE(r.rowCount(), 0);
        // A hundred characters fit.
        f.db().runText(QStringLiteral("UPDATE LocalTable_BankDis SET fio_prepod = :t"),
                       {{QStringLiteral("t"), QString(100, u'ж')}});
        // The same connection is used again, so this also shows that the failed batch left it
        // usable.
        QCOMPARE(f.db().run(Statement::DisciplinesToday, batchParams(true)).output(u"nerror").toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestEligibility)
#include "tst_eligibility.moc"
