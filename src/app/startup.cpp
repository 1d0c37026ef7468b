#include "startup.h"

#include "build_config.h"
#include "journal/answer_journal.h"

#include <QDir>
#include <QProcessEnvironment>

FileVersion fileVersion(int major, int minor, int release, int build)
{
    return {qint32(quint32(major) << 16 | quint32(minor & 0xFFFF)),
            qint32(quint32(release) << 16 | quint32(build & 0xFFFF))};
}

FileVersion buildFileVersion()
{
    return fileVersion(QUIZ_VERSION_MAJOR, QUIZ_VERSION_MINOR, QUIZ_VERSION_PATCH, QUIZ_VERSION_TWEAK);
}

QString mainCaption(const FileVersion &v)
{
    const auto ms = quint32(v.mostSignificant), ls = quint32(v.leastSignificant);
    return QStringLiteral("Квизориум - студент %1.%2.%3.%4")
        .arg((ms >> 16) & 0xFF)
        .arg(ms & 0xFF)
        .arg((ls >> 16) & 0xFF)
        .arg(ls & 0xFF);
}

ClientSetup clientSetup(const QString &programFolder, const FileVersion &version, bool kiosk,
                        const ClientConfig &config)
{
    ClientSetup setup;
    setup.kiosk = kiosk;
    setup.fileVersion = version;
    setup.caption = mainCaption(version);
    setup.programFolder = QDir(programFolder).absolutePath() + u'/';
    setup.tempFolder = setup.programFolder + QStringLiteral("Temp/");
    setup.journalFolder = AnswerJournal::defaultFolder();
    setup.companyName = config.companyName.value;
    setup.updateUrl = config.updateUrl.value;
    setup.updatePublicKey = config.updatePublicKey.value;
    setup.updatesOff = config.updatesOff;
    return setup;
}

QString kioskEnvironmentRefusal(const QProcessEnvironment &environment)
{
    // The exam session starts the client with a fixed environment; these can only come from elsewhere.
    for (const QString &name : {QStringLiteral("LD_PRELOAD"), QStringLiteral("LD_AUDIT"),
                                QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral("QT_PLUGIN_PATH")})
        if (!environment.value(name).isEmpty())
            return QStringLiteral("Экзаменационный сеанс запущен с посторонними библиотеками (%1): программа не "
                                  "запускается. Обратитесь к оператору.")
                .arg(name);
    return {};
}
