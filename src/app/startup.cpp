#include "startup.h"

#include "build_config.h"
#include "journal/answer_journal.h"

#include <QDir>

#include <algorithm>
#include <QProcessEnvironment>

FileVersion fileVersion(int major, int minor, int release, int build)
{
    // The mask keeps a negative or large low number out of the high half: 2 and 5 give 0x00020005,
    // and a minor of -1 fills only the low 16 bits.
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

QStringList kioskForeignVariables(const QProcessEnvironment &environment)
{
    // The exam session starts the client with a fixed environment. These make a program load code
    // of somebody else's (the loader, Qt's, libVLC's, graphics and character-set modules) or send
    // the database password to another driver (unixODBC's and FreeTDS's settings and dumps): they
    // can only come from elsewhere. Variables that change nothing of the sort stay allowed, so
    // that a test harness may still pass its own.
    static const QStringList prefixes{QStringLiteral("LD_"),   QStringLiteral("VLC_"),     QStringLiteral("ODBC"),
                                      QStringLiteral("TDS"),   QStringLiteral("FREETDS"),  QStringLiteral("GST_PLUGIN"),
                                      QStringLiteral("__EGL"), QStringLiteral("QT_PLUGIN")};
    static const QStringList names{QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH"),
                                   QStringLiteral("GCONV_PATH"),
                                   QStringLiteral("GIO_MODULE_DIR"),
                                   QStringLiteral("GIO_EXTRA_MODULES"),
                                   QStringLiteral("LIBGL_DRIVERS_PATH"),
                                   QStringLiteral("LIBVA_DRIVERS_PATH"),
                                   QStringLiteral("VK_ICD_FILENAMES"),
                                   QStringLiteral("VK_DRIVER_FILES"),
                                   QStringLiteral("SYBASE"),
                                   QStringLiteral("SASL_PATH")};
    QStringList foreign;
    for (const QString &name : environment.keys())
        if (!environment.value(name).isEmpty() &&
            (names.contains(name) ||
             std::any_of(prefixes.begin(), prefixes.end(), [&](const QString &p) { return name.startsWith(p); })))
            foreign << name;
    return foreign;
}

QString kioskEnvironmentRefusal(const QStringList &foreign)
{
    if (foreign.isEmpty())
        return {};
    return QStringLiteral("Экзаменационный сеанс запущен с посторонними библиотеками (%1): программа не "
                          "запускается. Обратитесь к оператору.")
        .arg(foreign.join(QStringLiteral(", ")));
}
