#include "discipline_chooser.h"

DisciplineChooser::DisciplineChooser(SessionState &state, MainConnection &connection,
                                     std::function<void()> reloadContext)
    : state_(state), connection_(connection), reloadContext_(std::move(reloadContext))
{
}

QString DisciplineChooser::load()
{
    MainConnection::Scope scope(connection_); // one login for the settings and the list
    reloadContext_();
    rows_ = connection_.query(Statement::DisciplinesToday,
                              {{QStringLiteral("uid_traj"), state_.trajectory.uid_traj},
                               {QStringLiteral("IKS"), state_.student.iks},
                               {QStringLiteral("uid_stud"), state_.student.uid_stud},
                               {QStringLiteral("num_kurs"), state_.student.num_kurs},
                               {QStringLiteral("lcheck_control_date"), state_.checkControlDate}});
    // A batch whose status never came back did not succeed either.
    const QVariant flag = rows_.output(u"nerror");
    succeeded_ = !flag.isNull() && flag.toInt() == 0;
    if (!succeeded_)
        return QStringLiteral("Произошла ошибка во время выполнения транзакции.");
    return {};
}

QString DisciplineChooser::languageSuffix() const
{
    const QString &name = state_.trajectory.nameotdelenie_ru;
    if (name.size() < 2)
        return {};
    switch (name.at(0).toLower().unicode()) {
    case u'р': return QStringLiteral("_ru");
    case u'к': return QStringLiteral("_kz");
    case u'а': return QStringLiteral("_eng");
    default: return {};
    }
}
