#pragma once
// The media and document parts a question's zones name: extracted from the bank into the
// account's folder of Temp, played in the player window or shown in the document viewer.

#include "data/connection.h"
#include "records/messenger.h"
#include "ui/built_on_first_use.h"

#include <QString>

class MediaPlayerWindow;
class QWidget;

class AttachmentOpener
{
public:
    // programFolder: where the viewer stands; tempFolder: where parts are extracted; the player
    // is placed at the lower right corner of anchor's window.
    AttachmentOpener(MainConnection &connection, Messenger &messenger, BuiltOnFirstUse<MediaPlayerWindow> &player,
                     QString programFolder, QString tempFolder, QWidget *anchor);

    void openMedia(const QString &uidBank, const QString &name);
    void openDocument(const QString &uidBank, const QString &name);
    // Stops the sound and hides the player (a question change).
    void hidePlayer();
    // The end of a test: the player closes.
    void closePlayer();

private:
    struct Extracted
    {
        bool ok = false; // false: the student was told why
        bool missingFromBank = false;
        QString path, partName; // the file, and the name the bank holds it under
    };
    Extracted extract(const QString &uidBank, const QString &name);

    MainConnection &connection_;
    Messenger &messenger_;
    BuiltOnFirstUse<MediaPlayerWindow> &player_;
    QString programFolder_, tempFolder_;
    QWidget *anchor_;
};
