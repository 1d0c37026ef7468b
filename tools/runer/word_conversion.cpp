#include "word_conversion.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <unistd.h>

namespace {
QString title(const QString &path)
{
    return QFileInfo(path).fileName();
}
} // namespace

WordConversion::WordConversion(QString document, QObject *parent)
    : QObject(parent), document_(std::move(document)),
      folder_(QFileInfo(document_).absolutePath() + QStringLiteral("/.pdf-XXXXXX"))
{
}

WordConversion::~WordConversion()
{
    stop();
}

void WordConversion::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // The whole group: LibreOffice's second process too.
    ::kill(-pid_t(process_.processId()), SIGKILL);
    process_.waitForFinished(2000);
}

QString WordConversion::office()
{
    // Only the system's own folders: the viewer must not run a program of the account's.
    const QStringList system{QStringLiteral("/usr/bin"), QStringLiteral("/usr/lib/libreoffice/program")};
    for (const char *name : {"soffice", "libreoffice"})
        if (const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name), system); !found.isEmpty())
            return found;
    return {};
}

bool WordConversion::networkCanBeCut()
{
    // A user namespace of the account's own with a network of its own: nothing outside reaches in
    // or out. Debian allows such namespaces to ordinary accounts unless a college turns them off.
    QProcess probe;
    probe.start(unshare(), {QStringLiteral("--net"), QStringLiteral("--map-root-user"), QStringLiteral("/bin/true")});
    return probe.waitForFinished(5000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

void WordConversion::start()
{
    const QString program = office();
    if (program.isEmpty()) {
        fail(QStringLiteral("Документ Word нельзя показать: на этом компьютере не установлен LibreOffice. "
                            "Обратитесь к оператору.\n%1")
                 .arg(title(document_)));
        return;
    }
    // A document may name pictures and frames on other hosts: the conversion gets no network.
    if (!networkCanBeCut()) {
        fail(QStringLiteral("Документ Word нельзя показать: на этом компьютере его нельзя преобразовать без "
                            "доступа к сети (пространства имён пользователей отключены). Обратитесь к оператору.\n%1")
                 .arg(title(document_)));
        return;
    }
    if (!folder_.isValid()) {
        fail(QStringLiteral("Документ нельзя подготовить к показу: папка для него не создаётся (%1).\n%2")
                 .arg(folder_.errorString(), title(document_)));
        return;
    }
    // A group of its own: LibreOffice's launcher hands the work to a second process, which must
    // end with the conversion, not outlive it.
    process_.setChildProcessModifier([] { ::setpgid(0, 0); });
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
    connect(&process_, &QProcess::finished, this, [this] { ended(); });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            fail(QStringLiteral("LibreOffice не запускается: документ нельзя показать. Обратитесь к оператору.\n%1")
                     .arg(title(document_)));
    });
    QTimer::singleShot(kDeadlineMs, this, [this] {
        if (process_.state() == QProcess::NotRunning)
            return;
        stop();
        fail(QStringLiteral("Документ не удалось подготовить к показу за %1 с. Обратитесь к оператору.\n%2")
                 .arg(kDeadlineMs / 1000)
                 .arg(title(document_)));
    });
    // A profile of its own: no LibreOffice the account runs elsewhere, and no trace in its home.
    const QString profile =
        QUrl::fromLocalFile(folder_.filePath(QStringLiteral("profile"))).toString(QUrl::FullyEncoded);
    // Read as the Word document its name says, never as whatever else its bytes could be.
    const QString filter = QFileInfo(document_).suffix().toLower() == u"doc" ? QStringLiteral("MS Word 97")
                                                                             : QStringLiteral("MS Word 2007 XML");
    process_.start(unshare(),
                   {QStringLiteral("--net"), QStringLiteral("--map-root-user"), QStringLiteral("--"), program,
                    QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--norestore"),
                    QStringLiteral("--nolockcheck"), QStringLiteral("-env:UserInstallation=") + profile,
                    QStringLiteral("--infilter=") + filter, QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                    QStringLiteral("--outdir"), folder_.path(), QFileInfo(document_).absoluteFilePath()});
}

void WordConversion::ended()
{
    if (done_)
        return;
    const QString pdf = folder_.filePath(QFileInfo(document_).completeBaseName() + QStringLiteral(".pdf"));
    if (process_.exitStatus() != QProcess::NormalExit || !QFileInfo(pdf).isFile()) {
        fail(QStringLiteral("Документ Word не удалось преобразовать для показа. Обратитесь к оператору.\n%1")
                 .arg(title(document_)));
        return;
    }
    done_ = true;
    Q_EMIT finished(pdf, {});
}

void WordConversion::fail(const QString &reason)
{
    if (std::exchange(done_, true))
        return;
    // Told once the caller is listening, never from inside start().
    QTimer::singleShot(0, this, [this, reason] { Q_EMIT finished({}, reason); });
}
