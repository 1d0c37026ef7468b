#include "discipline_chooser.h"

DisciplineChooser::DisciplineChooser(SessionState &state, MainConnection &connection,
                                     std::function<void()> reloadContext)
    : state_(state), connection_(connection), reloadContext_(std::move(reloadContext))
{
}

QString DisciplineChooser::load()
{
    reloadContext_();
    rows_ = connection_.query(Statement::oQueryLocalTempTable_NewTest,
                              {{QStringLiteral("uid_traj"), state_.oTrajData.uid_traj},
                               {QStringLiteral("IKS"), state_.oStudentData.iks},
                               {QStringLiteral("uid_stud"), state_.oStudentData.uid_stud},
                               {QStringLiteral("num_kurs"), state_.oStudentData.num_kurs},
                               {QStringLiteral("lcheck_control_date"), state_.lCheckControlDate}});
    const QVariant flag = rows_.output(u"nerror");
    succeeded_ = !flag.isNull() && flag.toInt() == 0;
    if (!flag.isNull() && flag.toInt() == 1)
        return QStringLiteral("Произошла ошибка во время выполнения транзакции.");
    return {};
}

QString DisciplineChooser::languageSuffix() const
{
    const QString &name = state_.oTrajData.nameotdelenie_ru;
    if (name.size() < 2)
        return {};
    switch (name.at(0).toLower().unicode()) {
    case u'р': return QStringLiteral("_ru");
    case u'к': return QStringLiteral("_kz");
    case u'а': return QStringLiteral("_eng");
    default: return {};
    }
}
