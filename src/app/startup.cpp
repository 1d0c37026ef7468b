#include "startup.h"

#include "build_config.h"

#include <QDir>

TFileVersion fileVersion(int major, int minor, int release, int build)
{
    return {qint32(quint32(major) << 16 | quint32(minor & 0xFFFF)),
            qint32(quint32(release) << 16 | quint32(build & 0xFFFF))};
}

TFileVersion buildFileVersion()
{
    return fileVersion(QUIZ_VERSION_MAJOR, QUIZ_VERSION_MINOR, QUIZ_VERSION_PATCH, QUIZ_VERSION_TWEAK);
}

QString mainCaption(const TFileVersion &v)
{
    const auto ms = quint32(v.versionms), ls = quint32(v.versionls);
    return QStringLiteral("Квизориум - студент %1.%2.%3.%4")
        .arg((ms >> 16) & 0xFF)
        .arg(ms & 0xFF)
        .arg((ls >> 16) & 0xFF)
        .arg(ls & 0xFF);
}

void initSession(SessionState &state, const QString &programFolder, const TFileVersion &version)
{
    state.oFileVersion = version;
    state.cMainCaption = mainCaption(version);
    state.cExePath = QDir(programFolder).absolutePath() + u'/';
    state.cTempPath = state.cExePath + QStringLiteral("Temp/");
}
