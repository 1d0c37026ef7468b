#pragma once
// Media and documents of questions, extracted from the bank for the player and the viewer.
// The program folder's Temp is shared by every account of the workstation, so each user
// extracts into a folder of their own there, and a file is used only when it is exactly the
// bank's part: nothing another account planted, linked or changed is ever opened.

#include <QByteArray>
#include "records/result.h"

#include <QString>

class ExtractedFiles
{
public:
    // temp: the program folder's Temp folder, which the client does not create.
    explicit ExtractedFiles(const QString &temp);

    // The current user's folder in Temp: made with mode 0700 when missing, and accepted only
    // as a real directory (not a link) owned by the user; else the message for the student.
    Result<QString> userFolder() const;
    // The path of fileName holding content: the file already there when it is a regular file
    // of the user with that content, else written afresh under a new name and renamed into
    // place; else the message for the student.
    Result<QString> place(const QString &fileName, const QByteArray &content) const;

private:
    QString temp_;
};
