#pragma once
// A Word document turned into PDF by LibreOffice without a window, so that the exam session
// shows it in the viewer and never hands it to an office program the student could work in.
// The PDF and LibreOffice's profile live in a folder of the viewer's own (mode 0700) beside the
// document, in the account's private folder, and go when the conversion does.

#include <QObject>
#include <QProcess>
#include <QTemporaryDir>

class WordConversion : public QObject
{
    Q_OBJECT
public:
    WordConversion(QString document, QObject *parent = nullptr);
    ~WordConversion() override;

    // LibreOffice's program, empty when it is not installed.
    static QString office();
    // The longest a conversion may take, LibreOffice's first start on the account included.
    static constexpr int kDeadlineMs = 120000;

    void start();
    // The conversion's user namespace without a network can be made here.
    static bool networkCanBeCut();

Q_SIGNALS:
    // pdf: the converted file, valid while this object lives; or error: the Russian reason.
    void finished(const QString &pdf, const QString &error);

private:
    static QString unshare() { return QStringLiteral("/usr/bin/unshare"); }
    void ended();
    void stop(); // LibreOffice and what it started end
    void fail(const QString &reason);

    QString document_;
    QTemporaryDir folder_;
    QProcess process_;
    bool done_ = false;
};
