#pragma once
// The media and document parts a question's zones name: asked for by name, extracted into the
// account's folder of Temp as they come, played in the player window or shown in the document
// viewer.

#include "bank_parts.h"
#include "records/messenger.h"
#include "records/result.h"
#include "ui/built_on_first_use.h"

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <set>

class MediaPlayerWindow;
class QWidget;

class AttachmentOpener : public QObject
{
public:
    // What a part's request comes back with: nothing when the bank holds none of the zone's
    // names, the driver's line when it could not be read.
    using Found = Result<std::optional<BankPart>>;

    // ask: asks for a part of the running test's bank by its zone's name; partRead() answers.
    // programFolder: where the viewer stands; tempFolder: where parts are extracted; the player
    // is placed at the lower right corner of anchor's window. examSession: the viewer is told it
    // runs in the exam session, and anchor's window comes back to the front when a viewer closes.
    AttachmentOpener(std::function<void(const QString &name)> ask, Messenger &messenger,
                     BuiltOnFirstUse<MediaPlayerWindow> &player, QString programFolder, QString tempFolder,
                     QWidget *anchor, bool examSession = false);

    // The answer to a request: the part the zone name of the bank uidBank gave.
    void partRead(const QString &uidBank, const QString &name, const Found &found);

    // Each part is asked for once a test; a question change before it comes lets it go unopened.
    void openMedia(const QString &uidBank, const QString &name);
    void openDocument(const QString &uidBank, const QString &name);
    // The parts named by a test's zones, read one at a time in the background and kept while
    // they fit in kKeptPartBytes; one beyond that is read when its zone is clicked.
    void prefetch(const QString &uidBank, const QStringList &names);
    static constexpr qint64 kKeptPartBytes = 64 * 1024 * 1024;
    // The end of a test: the parts read are let go.
    void forget();
    // Stops the sound and hides the player (a question change).
    void hidePlayer();
    // The end of a test: the player closes.
    void closePlayer();
    // The end of a test: the viewers it opened close too.
    void closeViewers();

private:
    struct Extracted
    {
        bool ok = false; // false: the student was told why
        bool missingFromBank = false;
        QString path, partName; // the file, and the name the bank holds it under
    };
    using Key = std::pair<QString, QString>; // bank and zone name
    struct Waiting
    {
        quint64 generation;
        std::function<void(const Extracted &)> open;
    };
    // open runs with the part once it is here, unless the question changed meanwhile.
    void withPart(const QString &uidBank, const QString &name, std::function<void(const Extracted &)> open);
    Extracted extract(const QString &uidBank, const Found &found);
    void playMedia(const Extracted &part);
    void showDocument(const Extracted &part);

    void ask(const Key &key);
    void prefetchNext();
    void keep(const Key &key, const std::optional<BankPart> &part);

    std::function<void(const QString &)> ask_;
    std::map<Key, std::optional<BankPart>> parts_;
    quint64 generation_ = 0; // moves on with each question change
    QString prefetchBank_;
    QStringList prefetchQueue_; // its first is asked for, or kept already
    qint64 keptBytes_ = 0;
    std::set<Key> asked_;            // on their way
    std::map<Key, Waiting> waiting_; // clicked and on their way: a second click waits too
    Messenger &messenger_;
    BuiltOnFirstUse<MediaPlayerWindow> &player_;
    QString programFolder_, tempFolder_;
    QWidget *anchor_;
    bool examSession_;
    std::vector<QPointer<QProcess>> viewers_; // opened in this test, still running
};
