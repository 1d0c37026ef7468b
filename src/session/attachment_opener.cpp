#include "attachment_opener.h"

#include "bank_parts.h"
#include "extracted_files.h"
#include "media/media_player_window.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QWidget>

AttachmentOpener::AttachmentOpener(MainConnection &connection, Messenger &messenger,
                                   BuiltOnFirstUse<MediaPlayerWindow> &player, QString programFolder,
                                   QString tempFolder, QWidget *anchor)
    : connection_(connection), messenger_(messenger), player_(player), programFolder_(std::move(programFolder)),
      tempFolder_(std::move(tempFolder)), anchor_(anchor)
{
}

AttachmentOpener::Extracted AttachmentOpener::extract(const QString &uidBank, const QString &name)
{
    Extracted out;
    // The name comes from the question document: it must stay a file name inside the folder.
    if (!isPartFileName(name)) {
        messenger_.error(QStringLiteral("Недопустимое имя файла в вопросе: %1").arg(name));
        return out;
    }
    const Result<std::optional<BankPart>> found = findBankPart(connection_, uidBank, name);
    if (!found) {
        messenger_.error(found.error());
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
        messenger_.error(placed.error());
        out.ok = false;
        return out;
    }
    out.path = *placed;
    return out;
}

void AttachmentOpener::openMedia(const QString &uidBank, const QString &name)
{
    const Extracted part = extract(uidBank, name);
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

void AttachmentOpener::openDocument(const QString &uidBank, const QString &name)
{
    const Extracted part = extract(uidBank, name);
    if (!part.ok || part.missingFromBank)
        return;
    hidePlayer();
    // Only the viewer beside the client is started, with the path as its single argument; no shell.
    const QString viewer = programFolder_ + QStringLiteral("Runer");
    if (!QFileInfo(viewer).isExecutable() || !QProcess::startDetached(viewer, {part.path}))
        messenger_.error(QStringLiteral("Не удалось открыть документ: нет программы просмотра\n%1")
                             .arg(QDir::toNativeSeparators(viewer)));
}
