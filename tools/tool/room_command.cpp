#include "room_command.h"

#include "command_line.h"

#include "board_model.h"
#include "room_board.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

namespace {

const char kUsage[] = R"(Использование:
  quizorium-tool room show --config FILE [--wait SECONDS]
      места аудитории из файла настроек доски, таблицей через табуляцию
  quizorium-tool room seat --college C --room R --seat S --broker HOST[:PORT] --ca FILE --password-file FILE
                           [--config /etc/quizorium-student/client.conf]
      записать раздел [room] места в настройки клиента (остальное в файле сохраняется))";

int show(const ParsedArgs &args)
{
    const auto config = args.option(QStringLiteral("config"));
    if (!config)
        return usageErrorOf("room", QStringLiteral("не указан --config"));
    bool ok = true;
    const int wait = args.option(QStringLiteral("wait")).value_or(QStringLiteral("3")).toInt(&ok);
    if (!ok || wait < 1 || wait > 60)
        return usageErrorOf("room", QStringLiteral("--wait — от 1 до 60 секунд"));
    const Result<RoomSettings> settings = RoomBoard::readSettings(*config);
    if (!settings)
        return failureOf("room", describe(settings.failure()));
    BoardModel model;
    auto board = RoomBoard::create(*settings, &model);
    if (!board)
        return failureOf("room", describe(board.failure()));
    std::optional<Outcome> refused;
    QObject::connect(board->get(), &RoomBoard::connectionChanged, board->get(), [&](bool up, const Outcome &why) {
        if (!up)
            refused = why;
    });
    // The retained states come right after the subscription; a moment more for the stragglers.
    QElapsedTimer waited;
    waited.start();
    qint64 upAt = -1;
    while (waited.elapsed() < wait * 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if ((*board)->connected() && upAt < 0)
            upAt = waited.elapsed();
        if (upAt >= 0 && waited.elapsed() - upAt > 1000)
            break;
    }
    if (!(*board)->connected() && upAt < 0)
        return failureOf("room", refused ? describe(*refused) : QStringLiteral("брокер не ответил за %1 с").arg(wait));
    QStringList header;
    for (int c = 0; c < BoardModel::Command; ++c)
        header << model.headerData(c, Qt::Horizontal, BoardModel::MachineRole).toString();
    printOut(header.join(u'\t'));
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < BoardModel::Command; ++c)
            row << escapedField(model.data(model.index(r, c), BoardModel::MachineRole).toString());
        printOut(row.join(u'\t'));
    }
    return 0;
}

int seat(const ParsedArgs &args)
{
    RoomSettings s;
    for (const char *name : {"college", "room", "seat", "broker", "ca", "password-file"})
        if (!args.option(QLatin1String(name)))
            return usageErrorOf("room", QStringLiteral("не указан --%1").arg(QLatin1String(name)));
    s.college = *args.option(QStringLiteral("college"));
    s.room = *args.option(QStringLiteral("room"));
    s.seat = *args.option(QStringLiteral("seat"));
    for (const QString &name : {s.college, s.room, s.seat})
        if (!isRoomName(name))
            return usageErrorOf("room", QStringLiteral("«%1»: в имени — только латинские буквы, цифры, «.», «_» и "
                                                       "«-», до 32 знаков")
                                            .arg(name));
    const QStringList broker = args.option(QStringLiteral("broker"))->split(u':');
    s.brokerHost = broker.value(0);
    bool ok = true;
    s.brokerPort = broker.size() > 1 ? broker.value(1).toInt(&ok) : 8883;
    if (s.brokerHost.isEmpty() || broker.size() > 2 || !ok || s.brokerPort < 1 || s.brokerPort > 65535)
        return usageErrorOf("room", QStringLiteral("--broker: ХОСТ или ХОСТ:ПОРТ"));
    s.caFile = QFileInfo(*args.option(QStringLiteral("ca"))).absoluteFilePath();
    s.passwordFile = QFileInfo(*args.option(QStringLiteral("password-file"))).absoluteFilePath();
    s.account = s.college + u'/' + s.room + u'/' + s.seat;
    if (!QFileInfo(s.caFile).isFile())
        return failureOf("room", QStringLiteral("нет файла сертификата центра %1").arg(s.caFile));
    const QString path = args.option(QStringLiteral("config")).value_or(QString::fromLatin1(kClientConfigPath));
    QFile old(path);
    QByteArray text;
    if (old.exists() && !(old.open(QIODevice::ReadOnly) && (text = old.readAll(), true)))
        return failureOf("room", QStringLiteral("%1 не прочитан: %2").arg(path, old.errorString()));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(withRoomSection(text, s)) < 0 || !out.commit())
        return failureOf("room", QStringLiteral("%1 не записан: %2").arg(path, out.errorString()));
    // The settings are read by every account; the password file is the service's alone.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    printOut(QStringLiteral("Раздел [room] записан в %1: место %2, брокер %3:%4.")
                 .arg(path, s.account, s.brokerHost)
                 .arg(s.brokerPort));
    return 0;
}

} // namespace

QByteArray withRoomSection(const QByteArray &text, const RoomSettings &s)
{
    QByteArray kept;
    bool inRoom = false;
    for (const QByteArray &line : text.split('\n')) {
        const QByteArray t = line.trimmed();
        if (t.startsWith('['))
            inRoom = t.toLower() == "[room]";
        if (!inRoom)
            kept += line + '\n';
    }
    while (kept.endsWith("\n\n") || kept == "\n")
        kept.chop(1);
    if (!kept.isEmpty())
        kept += '\n';
    const auto line = [](const char *key, const QString &value) {
        return QByteArray(key) + " = " + value.toUtf8() + '\n';
    };
    return kept + "[room]\n" + line("broker", s.brokerHost) + line("port", QString::number(s.brokerPort)) +
           line("ca_file", s.caFile) + line("account", s.account) + line("password_file", s.passwordFile) +
           line("college", s.college) + line("room", s.room) + line("seat", s.seat) +
           line("resume_needs_approval", s.resumeNeedsApproval ? QStringLiteral("yes") : QStringLiteral("no"));
}

int runRoomCommand(const QStringList &args)
{
    const QString what = args.value(0);
    ParsedArgs parsed;
    const QStringList options{QStringLiteral("config"), QStringLiteral("wait"),         QStringLiteral("college"),
                              QStringLiteral("room"),   QStringLiteral("seat"),         QStringLiteral("broker"),
                              QStringLiteral("ca"),     QStringLiteral("password-file")};
    if (const auto bad = parseArgs(args.mid(1), options, parsed))
        return usageErrorOf("room", *bad);
    if (what == u"--help" || what == u"-h" || parsed.help) {
        printOut(QString::fromUtf8(kUsage));
        return 0;
    }
    if (what == u"show")
        return show(parsed);
    if (what == u"seat")
        return seat(parsed);
    return usageErrorOf("room", what.isEmpty() ? QStringLiteral("укажите show или seat")
                                               : QStringLiteral("неизвестная команда %1").arg(what));
}
