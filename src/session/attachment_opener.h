#pragma once
// The media and document parts a question's zones name: extracted from the bank into the
// account's folder of Temp, played in the player window or shown in the document viewer.

#include "bank_parts.h"
#include "data/database_worker.h"
#include "records/messenger.h"
#include "ui/built_on_first_use.h"

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>

#include <map>
#include <set>

class MediaPlayerWindow;
class QWidget;

class AttachmentOpener : public QObject
{
public:
    // programFolder: where the viewer stands; tempFolder: where parts are extracted; the player
    // is placed at the lower right corner of anchor's window. examSession: the viewer is told it
    // runs in the exam session, and anchor's window comes back to the front when a viewer closes.
    AttachmentOpener(DatabaseWorker &database, Messenger &messenger, BuiltOnFirstUse<MediaPlayerWindow> &player,
                     QString programFolder, QString tempFolder, QWidget *anchor, bool examSession = false);

    // Each part is read from the bank once a test, through the database worker; a question
    // change before it comes lets it go unopened.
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
    using Found = Result<std::optional<BankPart>>;
    // open runs with the part once it is here, unless the question changed meanwhile.
    void withPart(const QString &uidBank, const QString &name, std::function<void(const Extracted &)> open);
    Extracted extract(const QString &uidBank, const Found &found);
    void playMedia(const Extracted &part);
    void showDocument(const Extracted &part);

    DatabaseWorker &database_;
    std::map<std::pair<QString, QString>, std::optional<BankPart>> parts_; // by bank and zone name
    quint64 generation_ = 0;                                               // moves on with each question change
    void prefetchNext();
    void keep(const std::pair<QString, QString> &key, const std::optional<BankPart> &part);
    QString prefetchBank_;
    QStringList prefetchQueue_;
    quint64 test_ = 0; // moves on with each test: a part read for another test is dropped
    qint64 keptBytes_ = 0;
    std::set<std::pair<QString, QString>> asked_; // clicked and on their way: a second click waits too
    Messenger &messenger_;
    BuiltOnFirstUse<MediaPlayerWindow> &player_;
    QString programFolder_, tempFolder_;
    QWidget *anchor_;
    bool examSession_;
    std::vector<QPointer<QProcess>> viewers_; // opened in this test, still running
};
