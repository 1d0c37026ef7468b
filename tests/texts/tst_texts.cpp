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
void exam(Cases &c)
{
    const Outcome driver(QStringLiteral("Сервер не отвечает."));
    c.push_back({"finish early, all answered", with(OutcomeCode::ExamFinishEarly, {QStringLiteral("0")}),
                 QStringLiteral("Завершить тест досрочно.")});
    c.push_back({"finish early, some unanswered", with(OutcomeCode::ExamFinishEarly, {QStringLiteral("3")}),
                 QStringLiteral("Завершить тест досрочно.\nБез ответа осталось вопросов: 3.")});
    c.push_back({"no attestation", with(OutcomeCode::ExamNoAttestation),
                 QStringLiteral("Не указана текущая аттестация в модуле \"Администратор Квизориум\".")});
    c.push_back({"student busy", with(OutcomeCode::ExamStudentBusy),
                 QStringLiteral("Этот студент уже вошёл в программу в другом окне на этом компьютере. Продолжайте "
                                "работу в том окне или закройте его и войдите снова.")});
    c.push_back({"resume list unread", with(OutcomeCode::ExamResumeListUnread, {}, {}, {driver}),
                 QStringLiteral("На этом компьютере есть незавершённый тест, но список дисциплин не удалось получить: "
                                "Сервер не отвечает. Тест продолжится, когда вы выберете его дисциплину.")});
    c.push_back({"resume not today", with(OutcomeCode::ExamResumeNotToday, {QStringLiteral("Физика")}),
                 QStringLiteral("На этом компьютере есть незавершённый тест по дисциплине «Физика», но сегодня эту "
                                "дисциплину сдавать нельзя. Обратитесь к оператору.")});
    c.push_back({"resumed", with(OutcomeCode::ExamResumed, {QStringLiteral("Физика"), QStringLiteral("75")}),
                 QStringLiteral("Найден незавершённый тест по дисциплине «Физика». Тест продолжается с теми же "
                                "вопросами и вашими ответами; прошло 75 с. Время, пока программа была закрыта, не "
                                "учитывается.")});
    c.push_back({"resumed, time up", with(OutcomeCode::ExamResumedTimeUp, {QStringLiteral("Физика")}),
                 QStringLiteral("Найден незавершённый тест по дисциплине «Физика». Время теста истекло: ответы, данные "
                                "до сбоя, будут сохранены.")});
    c.push_back({"resume set aside", with(OutcomeCode::ExamResumeSetAside, {QStringLiteral("Физика")}),
                 QStringLiteral("Сохранённый ход теста по дисциплине «Физика» не прошёл проверку и не может быть "
                                "продолжен. Обратитесь к оператору.")});
    c.push_back({"result waits", with(OutcomeCode::ExamResultWaits),
                 QStringLiteral("Результат теста по этой дисциплине ещё не записан в базу данных: он будет записан, "
                                "как только сервер ответит. Новый тест не начинается.")});
    c.push_back({"not saved", with(OutcomeCode::ExamNotSaved),
                 QStringLiteral("Результат теста не сохранён: внутренняя ошибка программы. Ответы остались в "
                                "программе; нажмите «Завершить тест», чтобы сохранить его ещё раз.")});
    c.push_back({"result nowhere", with(OutcomeCode::ExamResultNowhere),
                 QStringLiteral("Результат теста не удаётся сохранить и на этом компьютере. Не закрывайте программу "
                                "и сообщите оператору.")});
    c.push_back({"journal failing", with(OutcomeCode::ExamJournalFailing),
                 QStringLiteral("Ход теста не удаётся сохранять на этом компьютере. Тест продолжается, но при сбое "
                                "программы ответы могут быть потеряны. Сообщите оператору.")});
    c.push_back({"pending unreadable", with(OutcomeCode::ExamPendingUnreadable),
                 QStringLiteral("Результаты тестов, ожидающие сохранения на этом компьютере, не удаётся прочитать. "
                                "Сообщите оператору.")});
    c.push_back({"pending not dropped", with(OutcomeCode::ExamPendingNotDropped),
                 QStringLiteral("Сохранённый результат теста не удаётся убрать из ожидающих сохранения на этом "
                                "компьютере. Сообщите оператору.")});
    c.push_back({"pending not marked", with(OutcomeCode::ExamPendingNotMarked),
                 QStringLiteral("Отложенный для оператора результат теста не удаётся отметить на этом компьютере. "
                                "Сообщите оператору.")});
    c.push_back(
        {"kept result refused",
         with(OutcomeCode::ExamKeptResultRefused, {QStringLiteral("Физика"), QStringLiteral("Иванов П. С.")}, {},
              {driver}),
         QStringLiteral("Результат теста по дисциплине «Физика» (Иванов П. С.) не удаётся записать в базу "
                        "данных; он хранится на этом компьютере. Обратитесь к оператору.\nСервер не отвечает.")});
    c.push_back({"kept result of another student",
                 with(OutcomeCode::ExamKeptResultOfOther, {QStringLiteral("Иванов П. С."), QStringLiteral("1234567")},
                      {}, {Outcome(QStringLiteral("Результат сохранён."))}),
                 QStringLiteral("Студент: Иванов П. С. (ИКС 1234567)\nРезультат сохранён.")});
    c.push_back({"history after a stored result",
                 with(OutcomeCode::ExamHistoryNotRefreshed, {QStringLiteral("stored")}, {}, {driver}),
                 QStringLiteral("Результат теста сохранён, но список результатов не удалось обновить.\nСервер не "
                                "отвечает.")});
    c.push_back({"history", with(OutcomeCode::ExamHistoryNotRefreshed, {}, {}, {driver}),
                 QStringLiteral("Список результатов не удалось обновить.\nСервер не отвечает.")});
    c.push_back({"bank incomplete", with(OutcomeCode::ExamBankIncomplete),
                 QStringLiteral("В банке вопросов этой дисциплины недостаточно вопросов для её шаблона выборки. Тест "
                                "не сформирован; обратитесь к администратору.")});
    c.push_back({"not confirmed", with(OutcomeCode::ExamNotConfirmed),
                 QStringLiteral("Данные студента не подтверждены. Проверьте ИКС и фамилию и нажмите «Войти».")});
    c.push_back({"template empty", with(OutcomeCode::ExamTemplateEmpty),
                 QStringLiteral("Шаблон выборки этой дисциплины не содержит вопросов. Тест не сформирован; "
                                "обратитесь к администратору.")});
}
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
