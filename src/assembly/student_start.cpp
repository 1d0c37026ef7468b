#include "student_start.h"

#include "discipline_chooser.h"
#include "student/sign_in.h"
#include "student/student_context.h"

StudentStart::StudentStart(SessionState &state, MainConnection &connection) : state_(state), connection_(connection) {}

void StudentStart::reloadContext()
{
    loadCurrentAttestation(state_, connection_);
    loadWorkProcess(state_, connection_);
}

QString StudentStart::find(const QString &iks, const QString &uidDis, bool controlDates)
{
    row_ = -1;
    const ResultSet surname = connection_.query(Statement::StudentSurname, {{QStringLiteral("iks"), iks}});
    if (surname.isEmpty())
        return QStringLiteral("студента с ИКС %1 нет в базе данных").arg(iks);
    SignInCheck check(state_, connection_);
    const SignInCheck::Outcome outcome = check.check(iks, surname.text(0, u"fam_ru"));
    if (!check.passed() || !check.accept(iks)) {
        if (!outcome.message.isEmpty())
            return outcome.message;
        // The card's own words for a speciality or course without disciplines.
        for (const auto &[row, text] : outcome.rows)
            if (!text.isEmpty() && text.startsWith(QStringLiteral("Не найден")))
                return text;
        return QStringLiteral("студент не может войти");
    }
    DisciplineChooser chooser(state_, connection_, [this, controlDates] {
        reloadContext();
        state_.checkControlDate = state_.checkControlDate && controlDates;
    });
    if (const QString message = chooser.load(); !message.isEmpty())
        return message;
    rows_ = chooser.rows();
    for (int r = 0; r < rows_.rowCount(); ++r) {
        if (rows_.text(r, u"uid_dis").compare(uidDis, Qt::CaseInsensitive) != 0)
            continue;
        if (rows_.value(r, u"check_status").toInt() != 0)
            return rows_.text(r, u"discheck_ru");
        row_ = r;
        return {};
    }
    return QStringLiteral("дисциплины нет среди дисциплин студента в текущей аттестации");
}

StartResult StudentStart::start(QRandomGenerator &random)
{
    return startTest(connection_, rows_, row_, random);
}
