// Every statement of the catalogue against a small SQLite institution.

#include "fixture_db.h"

#include "data/sql_text.h"
#include "data/statement_catalogue.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What a person reads of e's message: the client's words where it has its own.
QString wordsOf(const DatabaseError &e)
{
    return e.own ? describe(*e.own) : e.message;
}

} // namespace

class TestStatements : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureDb> f;

    ResultSet run(Statement s, const Params &p = {}) { return f->db().run(s, p); }

    // Rows read straight from the engine read exactly as the same statement's result set.
    void verifyReadAgreesWithRun(Statement s, const Params &p)
    {
        struct Cells : RowReader
        {
            QStringList columns;
            std::vector<QStringList> texts;
            std::vector<std::vector<qint64>> integers;
            void start(const QStringList &c) override
            {
                columns = c;
                texts.clear();
                integers.clear();
            }
            void row(const RowCursor &cells) override
            {
                texts.emplace_back();
                integers.emplace_back();
                // The width comes from the columns that start() received, so start() has to run
                // before the first row; otherwise each row would be copied as empty.
                for (int c = 0; c < columns.size(); ++c) {
                    texts.back() << cells.text(c);
                    integers.back().push_back(cells.integer(c));
                }
            }
        } read;
        f->db().read(s, p, read);
        const ResultSet whole = run(s, p);
        // A failed check returns from this helper only: QtTest marks the test failed, but the
        // caller goes on. Columns and row count come first because the loops below index
        // read.texts and read.integers by the sizes of whole.
        QCOMPARE(read.columns, whole.columns());
        QCOMPARE(int(read.texts.size()), whole.rowCount());
        // Without a row the loops would compare nothing and pass, so callers have to choose
        // parameters that find something.
        QVERIFY(whole.rowCount() > 0);
        for (int r = 0; r < whole.rowCount(); ++r)
            for (int c = 0; c < whole.columns().size(); ++c) {
                // A NULL is expected as a null QString, which QString's equality does not tell
                // from an empty one. The expected integer is QVariant's own conversion, so a
                // fraction or numeric text must come out of the cursor the same way.
                const QVariant v = whole.value(r, c);
                QCOMPARE(read.texts[r][c], v.isNull() ? QString() : v.toString());
                QCOMPARE(read.integers[r][c], v.toLongLong());
            }
    }

    // Gives every declared parameter a value of its type, then overrides by name the ones that
    // must point at rows of the fixture. A parameter added to the catalogue is thus bound without
    // a change here, unless it has to refer to an existing row.
    Params insertParams(const QString &bank, bool deleted = false)
    {
        Params p;
        for (const ParamDef &d : statementInfo(Statement::InsertResult).params) {
            switch (d.type) {
            case ParamType::Integer:
                p.set(d.name, 7);
                break;
            case ParamType::Float:
                p.set(d.name, 12.5);
                break;
            case ParamType::Boolean:
                p.set(d.name, deleted);
                break;
            case ParamType::Blob:
                p.set(d.name, QByteArray("<?xml version=\"1.0\"?><RES/>"));
                break;
            case ParamType::Text:
                p.set(d.name, QStringLiteral("текст"));
                break;
            }
        }
        // The discipline follows from the bank: for an identifier ending in 02}, right(3) is
        // "02}", left(2) is "02", and the result is guid(2002). Only two digits are read, so the
        // pairing holds for bank numbers below 100. These calls must come after the loop, or the
        // type defaults would replace them.
        return p.set(QStringLiteral("uid_stud"), mini::student)
            .set(QStringLiteral("uid_semestr"), mini::semester)
            .set(QStringLiteral("uid_tip_atest"), mini::attestation)
            .set(QStringLiteral("uid_bank"), bank)
            .set(QStringLiteral("uid_dis"), guid(2000 + bank.right(3).left(2).toInt()))
            .set(QStringLiteral("uid_lang"), mini::lang);
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<FixtureDb>();
        fillMiniInstitution(*f);
    }

    void everyStatementHasBothDialects()
    {
        for (const auto &info : statementCatalogue()) {
            for (Dialect d : {Dialect::Sqlite, Dialect::MsSql}) {
                const QString text = statementText(info.id, d);
                QVERIFY2(!text.isEmpty(), qPrintable(info.name));
                // SQLite is excused for IKS and for output parameters; the SQL Server text has to
                // contain every declared name.
                for (const ParamDef &p : info.params) // every declared parameter is used
                    QVERIFY2(text.contains(u':' + p.name, Qt::CaseInsensitive) ||
                                 (d == Dialect::Sqlite && p.name == u"IKS") || (d == Dialect::Sqlite && p.output),
                             qPrintable(info.name + u' ' + p.name));
            }
            QCOMPARE(statementByName(info.name.toUpper()), std::optional<Statement>(info.id));
            // Names are taken from toPositional(), which passes over literals and comments, so a
            // colon inside quoted text is not mistaken for a parameter.
            for (Dialect d : {Dialect::Sqlite, Dialect::MsSql}) // and only declared ones are
                for (const QString &used : toPositional(statementText(info.id, d)).parameters)
                    QVERIFY2(
                        std::any_of(info.params.begin(), info.params.end(),
                                    [&](const ParamDef &p) { return used.compare(p.name, Qt::CaseInsensitive) == 0; }),
                        qPrintable(info.name + u' ' + used));
        }
        QVERIFY(!schemaText(Dialect::MsSql).isEmpty());
    }

    // A statement's identifier columns are named as it names them: a misspelt one would be read
    // as stored, in whatever form that is.
    void guidColumnsAreColumnsOfTheirStatement()
    {
        for (const auto &info : statementCatalogue()) {
            // Only the names of the result's columns are wanted, so no parameters are given and
            // rows do not matter. A statement that lists no identifier columns is not run at all.
            const QStringList columns = info.guidColumns.isEmpty() ? QStringList() : run(info.id).columns();
            for (const QString &column : info.guidColumns)
                QVERIFY2(columns.contains(column, Qt::CaseInsensitive), qPrintable(info.name + u' ' + column));
        }
    }

    void positionalText_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("plain") << QStringLiteral("a = :x AND b = :Y_2") << QStringLiteral("a = ? AND b = ?")
                               << QStringList{QStringLiteral("x"), QStringLiteral("Y_2")};
        // Nothing inside a line comment, a block comment, single or double quotes or square
        // brackets counts as a parameter, and neither do the colons of '00:00:00'; the one name
        // outside them becomes the only question mark.
        QTest::newRow("literals and comments")
            << QStringLiteral("-- :no\nSELECT ':no', \":no\", [:no] /* :no */ FROM t WHERE d = '00:00:00' AND a = :yes")
            << QStringLiteral("-- :no\nSELECT ':no', \":no\", [:no] /* :no */ FROM t WHERE d = '00:00:00' AND a = ?")
            << QStringList{QStringLiteral("yes")};
        // Two quotes in a row are a quote within the literal, so :no still lies inside it and only
        // :a is replaced.
        QTest::newRow("doubled quote") << QStringLiteral("'it''s :no' || :a") << QStringLiteral("'it''s :no' || ?")
                                       << QStringList{QStringLiteral("a")};
        // A double colon is a cast and stays as it is. A repeated name is listed twice, because
        // each question mark takes its own value by position.
        QTest::newRow("repeated and cast") << QStringLiteral("x::int, :a, :a") << QStringLiteral("x::int, ?, ?")
                                           << QStringList{QStringLiteral("a"), QStringLiteral("a")};
    }

    void positionalText()
    {
        QFETCH(QString, sql);
        const PositionalSql p = toPositional(sql);
        QTEST(p.text, "text");
        QTEST(p.parameters, "names");
    }

    void currentAttestationAndSettings()
    {
        const ResultSet a = run(Statement::CurrentAttestation);
        QCOMPARE(a.rowCount(), 1);
        QCOMPARE(a.text(0, u"UID_TIP_ATEST"), mini::attestation);
        QCOMPARE(a.text(0, u"atest_kz"), QStringLiteral("Қысқы сессия"));
        const ResultSet w = run(Statement::WorkProcess);
        QCOMPARE(w.integer(0, u"timer_vop"), 60);
        QVERIFY(w.boolean(0, u"count_on_ball"));
        QVERIFY(!w.boolean(0, u"count_on_vop"));
    }

    void studentAuthenticationAndFullNames()
    {
        const ResultSet s = run(Statement::StudentByIks, {{QStringLiteral("iks"), QStringLiteral("1234567")},
                                                          {QStringLiteral("fam_ru"), QStringLiteral("Иванов")}});
        QCOMPARE(s.rowCount(), 1);
        QCOMPARE(s.text(0, u"uid_stud"), mini::student);
        QCOMPARE(s.text(0, u"FIO_ru"), QStringLiteral("Иванов Пётр Сергеевич"));
        QCOMPARE(s.text(0, u"FIO_kz"), QStringLiteral("Иванов  Сергеевич")); // missing middle part
        // The missing part at the end leaves no trailing space, whereas the missing middle one
        // above leaves its two separators next to each other.
        QCOMPARE(s.text(0, u"FIO_eng"), QStringLiteral("Ivanov Petr"));
        QCOMPARE(s.columns().at(9), QStringLiteral("FIO_ru"));
        const ResultSet none = run(Statement::StudentByIks, {{QStringLiteral("iks"), QStringLiteral("1234567")},
                                                             {QStringLiteral("fam_ru"), QStringLiteral("Петров")}});
        QVERIFY(none.isEmpty());
        // Bound as a value, the quote is ordinary text and matches no number; pasted into the SQL
        // it would close the literal and make the condition true for every row.
        const ResultSet quote = run(Statement::StudentByIks, {{QStringLiteral("iks"), QStringLiteral("' OR 1=1 --")},
                                                              {QStringLiteral("fam_ru"), QStringLiteral("x")}});
        QVERIFY(quote.isEmpty());
    }

    void textComparesAsTheServerDoes_data()
    {
        // SQL Server's case-insensitive collation: letter case of Cyrillic and Latin ignored,
        // trailing spaces ignored; anything else still tells names apart.
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("media");
        // Applies to two lookups, the surname and the media file name, so each row must give
        // spellings that match in both or in neither.
        QTest::addColumn<bool>("found");
        QTest::newRow("as stored") << QStringLiteral("Иванов") << QStringLiteral("Звук Ё.wav") << true;
        QTest::newRow("lower case") << QStringLiteral("иванов") << QStringLiteral("звук ё.wav") << true;
        QTest::newRow("upper case") << QStringLiteral("ИВАНОВ") << QStringLiteral("ЗВУК Ё.WAV") << true;
        QTest::newRow("trailing spaces") << QStringLiteral("Иванов  ") << QStringLiteral("Звук Ё.wav ") << true;
        QTest::newRow("leading space") << QStringLiteral(" Иванов") << QStringLiteral(" Звук Ё.wav") << false;
        QTest::newRow("another letter") << QStringLiteral("Иванова") << QStringLiteral("Звук Е.wav") << false;
        // One letter in each name comes from the other alphabet: it looks the same but has another
        // code, and ignoring case must not join the two.
        QTest::newRow("Latin look-alikes") << QStringLiteral("Ивaнов") << QStringLiteral("Звук Ё.wаv") << false;
    }

    void textComparesAsTheServerDoes()
    {
        QFETCH(QString, surname);
        QFETCH(QString, media);
        QFETCH(bool, found);
        // The number carries a trailing space in every row, so its comparison has to ignore it
        // too, even where the surname is exact.
        const ResultSet s = run(Statement::StudentByIks, {{QStringLiteral("iks"), QStringLiteral("1234567 ")},
                                                          {QStringLiteral("fam_ru"), surname}});
        QCOMPARE(s.rowCount(), found ? 1 : 0);
        const QString bank = addBank(*f, {});
        f->insert(
            "LocalTable_MediaPart",
            {{"uid_bank", bank}, {"mediafilename", QStringLiteral("Звук Ё.wav")}, {"mediadata", QByteArray("RIFF")}});
        const ResultSet m =
            run(Statement::MediaPart, {{QStringLiteral("uid_bank"), bank}, {QStringLiteral("mediafilename"), media}});
        QCOMPARE(m.rowCount(), found ? 1 : 0);
        // Latin names too.
        QCOMPARE(run(Statement::MediaPart, {{QStringLiteral("uid_bank"), bank},
                                            {QStringLiteral("mediafilename"), QStringLiteral("звук ё.WAV")}})
                     .rowCount(),
                 1);
    }

    void trajectoryAndCourse()
    {
        // Trailing spaces are written first, so the check below can tell a statement that returns
        // this name untouched from one that trims it.
        f->db().runText(QStringLiteral("UPDATE TableSpec SET namespec_ru = 'Информатика  '"));
        const ResultSet t =
            run(Statement::StudentTrajectory, {{QStringLiteral("uid_special"), mini::speciality},
                                               {QStringLiteral("uid_otdelenie"), mini::department.toLower()},
                                               {QStringLiteral("uid_form_obuch"), mini::studyForm},
                                               {QStringLiteral("uid_srok"), mini::studyPeriod}});
        QCOMPARE(t.rowCount(), 1);
        QCOMPARE(t.integer(0, u"id_traj"), 7);
        QCOMPARE(t.text(0, u"namespec_ru"), QStringLiteral("Информатика  ")); // this one is not trimmed
        QCOMPARE(t.text(0, u"nameotdelenie_ru"), QStringLiteral("русское"));
        QCOMPARE(t.text(0, u"nameformobuch_ru"), QStringLiteral("очная"));

        // A bank of the student's course in a semester that is not current still proves the course.
        BankOptions old;
        // The bank's identifier follows from n: 5 gives guid(1005), which the course query below
        // must return.
        old.n = 5;
        old.semester = mini::oldSemester;
        addBank(*f, old);
        // The counterpart: a bank in a semester the course query has to leave out, or its row
        // count would be 2.
        BankOptions other;
        other.n = 6;
        other.semester = mini::otherCourseSemester;
        addBank(*f, other);
        const Params courseParams{{QStringLiteral("uid_traj"), mini::trajectory},
                                  {QStringLiteral("uid_semestr_kurs"), mini::semester}};
        const ResultSet c = run(Statement::CourseDisciplines, courseParams);
        QCOMPARE(c.rowCount(), 1);
        QCOMPARE(c.integer(0, u"num_kurs"), 2);
        QCOMPARE(c.text(0, u"uid_bank"), guid(1005));
        QVERIFY(c.columnIndex(u"control_date") >= 0);

        const ResultSet k = run(Statement::SemesterCourse, courseParams);
        QCOMPARE(k.integer(0, u"num_kurs"), 2);
        const ResultSet cur = run(Statement::CurrentSemester, {{QStringLiteral("num_kurs"), 2}});
        QCOMPARE(cur.rowCount(), 1);
        QCOMPARE(cur.text(0, u"uid_semestr"), mini::semester);
        QCOMPARE(cur.integer(0, u"id_semestrnumber"), 3);
    }

    void insertAndHistory()
    {
        // Three banks cover the forms of a discipline's code: set, NULL and empty. The history has
        // to join name and code with a dash for the first and give the bare name for the other
        // two.
        const QString bank = addBank(*f, {});
        BankOptions noCode;
        noCode.n = 2;
        noCode.code = QVariant();
        noCode.name = QStringLiteral("Без кода");
        const QString bank2 = addBank(*f, noCode);
        BankOptions emptyCode;
        emptyCode.n = 3;
        emptyCode.code = QString();
        const QString bank3 = addBank(*f, emptyCode);

        run(Statement::InsertResult, insertParams(bank, true)); // deleted: not in history
        // The deleted row does not count as a grade, so the same bank is accepted once more and
        // stored is 1.
        QCOMPARE(run(Statement::InsertResult, insertParams(bank)).integer(0, u"stored"), 1);
        // Graded already: nothing stored, and one row that says so, as SQL Server answers.
        const ResultSet refused = run(Statement::InsertResult, insertParams(bank));
        QCOMPARE(refused.rowCount(), 1);
        QCOMPARE(refused.value(0, u"stored"), QVariant(qint64(0)));
        run(Statement::InsertResult, insertParams(bank2));
        run(Statement::InsertResult, insertParams(bank3));
        // One deleted row and three accepted ones, with nothing from the refused insert. The
        // history below leaves out the deleted row and returns three.
        QCOMPARE(f->count("LocalTable_Res"), 4);

        const ResultSet h = run(Statement::ResultsHistory, {{QStringLiteral("uid_stud"), mini::student},
                                                            {QStringLiteral("uid_semestr"), mini::semester},
                                                            {QStringLiteral("uid_tip_atest"), mini::attestation}});
        QCOMPARE(h.rowCount(), 3);
        QCOMPARE(h.columns().size(), 24);
        QCOMPARE(h.columns().at(2), QStringLiteral("id_iup"));
        QMap<QString, QString> alldis;
        for (int r = 0; r < h.rowCount(); ++r) {
            QVERIFY(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"))
                        .match(h.text(r, u"uid_res"))
                        .hasMatch());
            QVERIFY(h.value(r, u"created_date").toDateTime().secsTo(QDateTime::currentDateTime()) < 60);
            QCOMPARE(h.real(r, u"procentv"), 12.5);
            QCOMPARE(h.bytes(r, u"detailres"), QByteArray("<?xml version=\"1.0\"?><RES/>"));
            alldis[h.text(r, u"uid_dis")] = h.text(r, u"alldis_ru");
        }
        QCOMPARE(alldis.value(guid(2001)), QStringLiteral("Дисциплина - D-1"));
        QCOMPARE(alldis.value(guid(2002)), QStringLiteral("Без кода"));
        QCOMPARE(alldis.value(guid(2003)), QStringLiteral("Дисциплина"));
        verifyReadAgreesWithRun(Statement::ResultsHistory, {{QStringLiteral("uid_stud"), mini::student},
                                                            {QStringLiteral("uid_semestr"), mini::semester},
                                                            {QStringLiteral("uid_tip_atest"), mini::attestation}});
    }

    void guidText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read"); // empty: no GUID, read as it is
        const QString upper = QStringLiteral("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
        QTest::newRow("canonical") << upper << upper;
        QTest::newRow("lower case") << QStringLiteral("{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}") << upper;
        QTest::newRow("no braces") << QStringLiteral("0a1b2c3d-4E5F-6071-8293-a4b5c6d7e8f9") << upper;
        QTest::newRow("one brace") << QStringLiteral("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}") << upper;
        QTest::newRow("nil") << QStringLiteral("00000000-0000-0000-0000-000000000000")
                             << QStringLiteral("{00000000-0000-0000-0000-000000000000}");
        // The first four miss by one detail each: a letter beyond f, a character after the closing
        // brace, a digit too few, a plus for a hyphen. The other two are an empty string and plain
        // text. The text doubles as the row's name.
        for (const char *other :
             {"0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8fg", "{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}x",
              "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f", "0a1b2c3d+4e5f-6071-8293-a4b5c6d7e8f9", "", "текст"})
            QTest::newRow(other) << QString::fromUtf8(other) << QString();
    }

    // Identifiers read in one form however they are stored; other text as it is.
    void guidText()
    {
        QFETCH(QString, stored);
        QFETCH(QString, read);
        QCOMPARE(canonicalGuid(stored), read.isEmpty() ? stored : read);
        QCOMPARE(isGuidText(stored), !read.isEmpty());
    }

    void storedDates_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariant>("read");
        const QDateTime when(QDate(2026, 12, 14), QTime(10, 20, 30, 123));
        QTest::newRow("stored form") << QStringLiteral("2026-12-14 10:20:30.123") << QVariant(when);
        QTest::newRow("ISO") << QStringLiteral("2026-12-14T10:20:30.123") << QVariant(when);
        QTest::newRow("no milliseconds") << QStringLiteral("2026-12-14 10:20:30") << QVariant(when.addMSecs(-123));
        // The shape is right but February has no 30th day, so the text has to come back unchanged
        // rather than moved to another date.
        QTest::newRow("no such day") << QStringLiteral("2026-02-30 10:20:30.123")
                                     << QVariant(QStringLiteral("2026-02-30 10:20:30.123"));
        QTest::newRow("not a date") << QStringLiteral("завтра") << QVariant(QStringLiteral("завтра"));
    }

    void storedDates()
    {
        QFETCH(QString, stored);
        QFETCH(QVariant, read);
        // The converter is tried alone first, then through a column declared DATETIME. The table
        // can be created in each data row because init() has made a new database.
        QCOMPARE(dateOrText(stored), read);
        // Kept as text by the engine and made a date only when read.
        f->db().runText(QStringLiteral("CREATE TABLE Dated (created_date DATETIME)"));
        f->db().runText(QStringLiteral("INSERT INTO Dated VALUES (:d)"), {{QStringLiteral("d"), stored}});
        QCOMPARE(f->db().runText(QStringLiteral("SELECT created_date FROM Dated")).value(0, 0), read);
    }

    void bankContents()
    {
        const QString bank = addBank(*f, {});
        // The length is given because the data holds a zero byte, at which a plain literal would
        // be cut: 9 characters up to the newline, the zero, 0xFF and 7 more make 18, the SizePDF
        // expected below.
        const QByteArray pdf = QByteArray("%PDF-1.4\n\0\xff binary", 18);
        // Inserted as 3, 1, 2, so the ascending order found below comes from the statement.
        // Question 2 has no document, and its size is expected to read as 0.
        for (int idvop : {3, 1, 2})
            f->insert("LocalTable_DocumentPart", {{"uid_bank", bank},
                                                  {"uid_vop", guid(5000 + idvop).toLower()},
                                                  {"idvop", idvop},
                                                  {"Tema", QStringLiteral("Тема '%1'").arg(idvop)},
                                                  {"PravOtv", QStringLiteral("A  ")},
                                                  {"typeshab", 100},
                                                  {"Ball", idvop},
                                                  {"PDFStream", idvop == 2 ? QVariant() : QVariant(pdf)}});
        // Points kept as a fraction or as text read the same whichever way the rows are read.
        f->insert("LocalTable_DocumentPart",
                  {{"uid_bank", bank}, {"uid_vop", guid(5004)}, {"idvop", 4}, {"Ball", 2.6}});
        f->insert("LocalTable_DocumentPart",
                  {{"uid_bank", bank}, {"uid_vop", guid(5005)}, {"idvop", 5}, {"Ball", QStringLiteral("2.0")}});
        verifyReadAgreesWithRun(Statement::BankQuestions, {{QStringLiteral("uid_bank"), bank}});
        // The two extra questions served the comparison above; they go so the exact counts and
        // positions below concern questions 1 to 3.
        f->db().runText(QStringLiteral("DELETE FROM LocalTable_DocumentPart WHERE idvop > 3"));
        const ResultSet q = run(Statement::BankQuestions, {{QStringLiteral("uid_bank"), bank}});
        QCOMPARE(q.rowCount(), 3);
        QCOMPARE(q.integer(0, u"idvop"), 1);
        QCOMPARE(q.integer(2, u"idvop"), 3);
        QCOMPARE(q.text(0, u"uid_vop"), guid(5001));          // canonical upper case
        QCOMPARE(q.text(0, u"PravOtv"), QStringLiteral("A")); // trimmed statement
        QCOMPARE(q.integer(0, u"SizePDF"), 18);
        QCOMPARE(q.integer(1, u"SizePDF"), 0);
        QVERIFY(!q.boolean(0, u"SelectedVop"));
        verifyReadAgreesWithRun(Statement::BankQuestions, {{QStringLiteral("uid_bank"), bank}});

        // The question is asked for in the canonical form although it was stored in lower case,
        // and the document must return with its zero byte and 0xFF intact.
        const ResultSet p = run(Statement::QuestionDocument,
                                {{QStringLiteral("uid_bank"), bank}, {QStringLiteral("uid_vop"), guid(5003)}});
        QCOMPARE(p.bytes(0, u"PDFStream"), pdf);

        f->insert(
            "LocalTable_MediaPart",
            {{"uid_bank", bank}, {"mediafilename", QStringLiteral("звук 1.wav")}, {"mediadata", QByteArray("RIFF")}});
        const ResultSet m =
            run(Statement::MediaPart,
                {{QStringLiteral("uid_bank"), bank}, {QStringLiteral("mediafilename"), QStringLiteral("звук 1.wav")}});
        QCOMPARE(m.bytes(0, u"mediadata"), QByteArray("RIFF"));

        const ResultSet v = run(Statement::SelectionTemplate, {{QStringLiteral("uid_bank"), bank}});
        QCOMPARE(v.text(0, u"nameviborka_ru"), QStringLiteral("по предмету"));
        QCOMPARE(v.integer(0, u"allvop"), 10);
        QCOMPARE(v.integer(0, u"B4"), 1);

        // Two scales, of which only the one with defaultraz set may come back, so the statement
        // has to filter and not just take the first stored.
        f->insert("TableRazBall",
                  {{"uid_razball", guid(81)}, {"defaultraz", 0}, {"razdetail", QStringLiteral("<old/>")}});
        f->insert("TableRazBall",
                  {{"uid_razball", guid(82)}, {"defaultraz", 1}, {"razdetail", QStringLiteral("<RAZ/>")}});
        const ResultSet r = run(Statement::GradingScale);
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.text(0, u"razdetail"), QStringLiteral("<RAZ/>"));
    }

    void missingOrDamagedDatabaseFile()
    {
        SqliteDatabase missing(f->folder() + QStringLiteral("nothing.sqlite"));
        try {
            missing.probe();
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            QVERIFY(e.code != 0);
            QVERIFY(wordsOf(e).contains(QStringLiteral("nothing.sqlite")));
        }
        const QString junk = f->folder() + QStringLiteral("junk.sqlite");
        QFile file(junk);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, SqliteDatabase(junk).probe());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, SqliteDatabase(junk).run(Statement::CurrentAttestation, {}));
        // An empty file is no database of the client's either, and is named as such.
        const QString empty = f->folder() + QStringLiteral("empty.sqlite");
        QVERIFY(QFile(empty).open(QIODevice::WriteOnly));
        try {
            SqliteDatabase(empty).probe();
            QFAIL("an empty file was taken");
        } catch (const DatabaseError &e) {
            QCOMPARE(wordsOf(e),
                     QStringLiteral("Файл %1 не является базой данных").arg(QDir::toNativeSeparators(empty)));
        }
    }

    void writeProtectedDatabaseIsReportedAtConnect_data()
    {
        QTest::addColumn<bool>("fileWritable");
        QTest::addColumn<bool>("folderWritable");
        QTest::newRow("file closed for writing") << false << true;
        // SQLite keeps its rollback journal beside the database file, so a folder closed for
        // writing stops writes even when the file itself is open for them.
        QTest::newRow("folder closed for writing") << true << false;
        QTest::newRow("both open") << true << true;
    }

    // Seen by an ordinary account: root may write anything, so under root the check runs in a
    // child that has become nobody.
    void writeProtectedDatabaseIsReportedAtConnect()
    {
        QFETCH(bool, fileWritable);
        QFETCH(bool, folderWritable);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("demo.sqlite"));
        QVERIFY(QFile::copy(f->path(), path));
        const bool root = ::getuid() == 0;
        const uid_t account = root ? 65534 : ::getuid();
        QCOMPARE(::chown(QFile::encodeName(path).constData(), fileWritable ? account : 0, 0) == 0 || !root, true);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), fileWritable ? 0666 : 0444), 0);
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), folderWritable ? 0777 : 0555), 0);
        const auto check = [&]() -> int {
            try {
                SqliteDatabase(path).probe();
                return 0;
            } catch (const DatabaseError &e) {
                return (e.code & 0xFF) == 8 /* SQLITE_READONLY */ &&
                               wordsOf(e).contains(QStringLiteral("только для чтения")) &&
                               wordsOf(e).contains(QStringLiteral("demo.sqlite"))
                           ? 1
                           : 2;
            }
        };
        int outcome = 0;
        if (root) {
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0)
                ::_exit(::setresgid(65534, 65534, 65534) == 0 && ::setresuid(65534, 65534, 65534) == 0 ? check() : 3);
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status));
            outcome = WEXITSTATUS(status);
        } else {
            outcome = check();
        }
        QCOMPARE(outcome, fileWritable && folderWritable ? 0 : 1);
        ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    }
};

// The generated .moc is included below because the class with Q_OBJECT is declared in a source
// file, not in a header.
QTEST_GUILESS_MAIN(TestStatements)
#include "tst_statements.moc"
