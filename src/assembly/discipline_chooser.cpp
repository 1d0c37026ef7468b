#include "discipline_chooser.h"

#include "student/student_context.h"

DisciplineChooser::DisciplineChooser(SignedInStudent signedIn, StudyContext context, bool controlDates)
    : signedIn_(std::move(signedIn)), context_(std::move(context)), controlDates_(controlDates)
{
}

Status DisciplineChooser::load(MainConnection &connection)
{
    MainConnection::Scope scope(connection); // one login for the settings and the list
    rows_ = ResultSet();
    succeeded_ = false;
    Result<StudyContext> reloaded = reloadWorkContext(connection, context_);
    if (!reloaded)
        return reloaded.failure();
    context_ = std::move(*reloaded);
    const bool controlDates = controlDates_ && context_.work.checkControlDate;
    Result<ResultSet> read =
        connection.query(Statement::DisciplinesToday, {{QStringLiteral("uid_traj"), signedIn_.trajectory.uid_traj},
                                                       {QStringLiteral("IKS"), signedIn_.student.iks},
                                                       {QStringLiteral("uid_stud"), signedIn_.student.uid_stud},
                                                       {QStringLiteral("num_kurs"), signedIn_.student.num_kurs},
                                                       {QStringLiteral("lcheck_control_date"), controlDates}});
    if (!read)
        return read.failure();
    rows_ = std::move(*read);
    // A batch whose status never came back did not succeed either.
    const QVariant flag = rows_.output(u"nerror");
    succeeded_ = !flag.isNull() && flag.toInt() == 0;
    if (!succeeded_)
        return Failure(OutcomeCode::EligibilityFailed);
    return Done{};
}

QString languageSuffixOf(const QString &name)
{
    if (name.size() < 2)
        return {};
    switch (name.at(0).toLower().unicode()) {
    case u'р':
        return QStringLiteral("_ru");
    case u'к':
        return QStringLiteral("_kz");
    case u'а':
        return QStringLiteral("_eng");
    default:
        return {};
    }
}
