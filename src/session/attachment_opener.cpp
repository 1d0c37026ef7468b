#include "attachment_opener.h"

#include "bank_parts.h"
#include "extracted_files.h"
#include "media/media_player_window.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QWidget>

AttachmentOpener::AttachmentOpener(DatabaseWorker &database, Messenger &messenger,
                                   BuiltOnFirstUse<MediaPlayerWindow> &player, QString programFolder,
                                   QString tempFolder, QWidget *anchor, bool examSession)
    : database_(database), messenger_(messenger), player_(player), programFolder_(std::move(programFolder)),
      tempFolder_(std::move(tempFolder)), anchor_(anchor), examSession_(examSession)
{
}

void AttachmentOpener::withPart(const QString &uidBank, const QString &name,
                                std::function<void(const Extracted &)> open)
{
    // The name comes from the question document: it must stay a file name inside the folder.
    if (!isPartFileName(name)) {
        messenger_.error(QStringLiteral("Недопустимое имя файла в вопросе: %1").arg(name));
        return;
    }
    const auto key = std::make_pair(uidBank, name);
    if (const auto known = parts_.find(key); known != parts_.end()) {
        open(extract(uidBank, Found(known->second)));
        return;
    }
    if (!asked_.insert(key).second)
        return;
    database_.submit(
        this, [uidBank, name](MainConnection &c) { return findBankPart(c, uidBank, name); },
        [this, key, generation = generation_, open](const Found &found) {
            asked_.erase(key);
            if (found)
                keep(key, *found);
            if (generation == generation_)
                open(extract(key.first, found));
        });
}

AttachmentOpener::Extracted AttachmentOpener::extract(const QString &uidBank, const Found &found)
{
    Extracted out;
    if (!found) {
        messenger_.error(describe(found.failure()));
        return out;
    }
    const std::optional<BankPart> &part = *found;
    out.ok = true;
    if (!part) {
        out.missingFromBank = true;
        return out;
    }
    out.partName = part->name;
    const Result<QString> placed = ExtractedFiles(tempFolder_).place(uidBank + part->name, part->data);
    if (!placed) {
        messenger_.error(describe(placed.failure()));
        out.ok = false;
        return out;
    }
    out.path = *placed;
    return out;
}

void AttachmentOpener::forget()
{
    parts_.clear();
    asked_.clear();
    keptBytes_ = 0;
    prefetchQueue_.clear();
    ++generation_;
    ++test_;
}

void AttachmentOpener::keep(const std::pair<QString, QString> &key, const std::optional<BankPart> &part)
{
    const qint64 size = part ? part->data.size() : 0;
    if (parts_.count(key) || keptBytes_ + size > kKeptPartBytes)
        return;
    keptBytes_ += size;
    parts_[key] = part;
}

void AttachmentOpener::prefetch(const QString &uidBank, const QStringList &names)
{
    const bool idle = prefetchQueue_.isEmpty();
    prefetchBank_ = uidBank;
    for (const QString &name : names)
        if (isPartFileName(name) && !parts_.count({uidBank, name}) && !prefetchQueue_.contains(name))
            prefetchQueue_ << name;
    if (idle)
        prefetchNext();
}

void AttachmentOpener::prefetchNext()
{
    if (prefetchQueue_.isEmpty())
        return;
    const auto key = std::make_pair(prefetchBank_, prefetchQueue_.first());
    database_.submit(
        this, [key](MainConnection &c) { return findBankPart(c, key.first, key.second); },
        [this, key, test = test_](const Found &found) {
            if (test != test_)
                return;
            // A server gone meanwhile leaves the rest to the clicks.
            if (!found) {
                prefetchQueue_.clear();
                return;
            }
            keep(key, *found);
            prefetchQueue_.removeFirst();
            prefetchNext();
        });
}

void AttachmentOpener::openMedia(const QString &uidBank, const QString &name)
{
    withPart(uidBank, name, [this](const Extracted &part) { playMedia(part); });
}

void AttachmentOpener::openDocument(const QString &uidBank, const QString &name)
{
    withPart(uidBank, name, [this](const Extracted &part) { showDocument(part); });
}

void AttachmentOpener::playMedia(const Extracted &part)
{
    if (!part.ok)
        return;
    MediaPlayerWindow &player = *player_.get();
    player.stop();
    if (part.missingFromBank)
        player.setNotFound();
    else
        player.setHint(part.path, part.partName);
    const QWidget *window = anchor_->window();
    player.move(window->width() - player.width() - 30, window->height() - player.height());
    if (player.isVisible())
        player.activateWindow();
    else
        player.show();
    player.play();
}

void AttachmentOpener::hidePlayer()
{
    ++generation_;
    if (MediaPlayerWindow *player = player_.ifBuilt()) {
        player->stop();
        player->hide();
    }
}

void AttachmentOpener::closePlayer()
{
    if (MediaPlayerWindow *player = player_.ifBuilt(); player && player->isVisible())
        player->close();
}

void AttachmentOpener::showDocument(const Extracted &part)
{
    if (!part.ok || part.missingFromBank)
        return;
    hidePlayer();
    // Only the viewer beside the client is started, with the path as its single argument; no shell.
    const QString viewer = programFolder_ + QStringLiteral("Runer");
    const auto noViewer = [this, viewer] {
        messenger_.error(QStringLiteral("Не удалось открыть документ: нет программы просмотра\n%1")
                             .arg(QDir::toNativeSeparators(viewer)));
    };
    if (!QFileInfo(viewer).isExecutable()) {
        noViewer();
        return;
    }
    // A child of the client, not a detached one: the end of the test, or of the client, closes it.
    auto *process = new QProcess(this);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    if (examSession_)
        // The viewer covered the whole screen: the test is in front again once it closes.
        connect(process, &QProcess::finished, anchor_, [this] {
            QWidget *window = anchor_->window();
            window->raise();
            window->activateWindow();
        });
    connect(process, &QProcess::errorOccurred, this, [process, noViewer](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        noViewer();
        process->deleteLater();
    });
    std::erase_if(viewers_, [](const QPointer<QProcess> &p) { return p.isNull(); });
    viewers_.emplace_back(process);
    process->start(viewer, examSession_ ? QStringList{QStringLiteral("--kiosk"), part.path} : QStringList{part.path});
}

void AttachmentOpener::closeViewers()
{
    for (const QPointer<QProcess> &process : std::exchange(viewers_, {})) {
        if (!process || process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        // A viewer that does not end when asked is ended.
        QTimer::singleShot(2000, process, [process] { process->kill(); });
    }
}
