#include "attachment_opener.h"

#include "bank_parts.h"
#include "extracted_files.h"
#include "media/media_player_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QWidget>

AttachmentOpener::AttachmentOpener(std::function<void(const QString &)> ask, Messenger &messenger,
                                   BuiltOnFirstUse<MediaPlayerWindow> &player, QString programFolder,
                                   QString tempFolder, QWidget *anchor, bool examSession)
    : ask_(std::move(ask)), messenger_(messenger), player_(player), programFolder_(std::move(programFolder)),
      tempFolder_(std::move(tempFolder)), anchor_(anchor), examSession_(examSession)
{
}

void AttachmentOpener::withPart(const QString &uidBank, const QString &name,
                                std::function<void(const Extracted &)> open)
{
    // The name comes from the question document: it must stay a file name inside the folder.
    if (!isPartFileName(name)) {
        messenger_.error(
            QCoreApplication::translate("AttachmentOpener", "Недопустимое имя файла в вопросе: %1").arg(name));
        return;
    }
    const Key key(uidBank, name);
    if (const auto known = parts_.find(key); known != parts_.end()) {
        open(extract(uidBank, Found(known->second)));
        return;
    }
    if (waiting_.emplace(key, Waiting{generation_, std::move(open)}).second)
        ask(key);
}

void AttachmentOpener::ask(const Key &key)
{
    if (asked_.insert(key).second)
        ask_(key.second);
}

void AttachmentOpener::partRead(const QString &uidBank, const QString &name, const Found &found)
{
    const Key key(uidBank, name);
    asked_.erase(key);
    const auto waiting = waiting_.find(key);
    const bool prefetched = !prefetchQueue_.isEmpty() && Key(prefetchBank_, prefetchQueue_.first()) == key;
    // Asked for by a test that has ended since.
    if (waiting == waiting_.end() && !prefetched)
        return;
    if (found)
        keep(key, *found);
    if (waiting != waiting_.end()) {
        const Waiting clicked = std::move(waiting->second);
        waiting_.erase(waiting);
        if (clicked.generation == generation_)
            clicked.open(extract(uidBank, found));
    }
    if (!prefetched)
        return;
    // A server gone meanwhile leaves the rest to the clicks.
    if (!found) {
        prefetchQueue_.clear();
        return;
    }
    prefetchQueue_.removeFirst();
    prefetchNext();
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
    waiting_.clear();
    keptBytes_ = 0;
    prefetchQueue_.clear();
    ++generation_;
}

void AttachmentOpener::keep(const Key &key, const std::optional<BankPart> &part)
{
    const qint64 size = part ? part->data.size() : 0;
    if (parts_.count(key) || keptBytes_ + size > kKeptPartBytes)
        return;
    keptBytes_ += size;
    parts_[key] = part;
}

void AttachmentOpener::prefetch(const QString &uidBank, const QStringList &names)
{
    // Must be read before names are added: a queue that is not empty means a read is under way,
    // and its reply carries on with the new names. Starting another chain would make two replies
    // remove entries from one queue.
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
    // A click may have brought one meanwhile.
    while (!prefetchQueue_.isEmpty() && parts_.count({prefetchBank_, prefetchQueue_.first()}))
        prefetchQueue_.removeFirst();
    if (!prefetchQueue_.isEmpty())
        ask({prefetchBank_, prefetchQueue_.first()});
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

// Moving generation_ on also drops clicked parts still being read, so none opens over the next
// question. ifBuilt avoids creating the player only to hide it.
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
        messenger_.error(
            QCoreApplication::translate("AttachmentOpener", "Не удалось открыть документ: нет программы просмотра\n%1")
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
    // The list is emptied first, so a second call finds nothing to close.
    for (const QPointer<QProcess> &process : std::exchange(viewers_, {})) {
        if (!process || process->state() == QProcess::NotRunning)
            continue;
        // The process is the timer's context: if the viewer ends and is deleted within the two
        // seconds, the kill never runs.
        process->terminate();
        // A viewer that does not end when asked is ended.
        QTimer::singleShot(2000, process, [process] { process->kill(); });
    }
}
