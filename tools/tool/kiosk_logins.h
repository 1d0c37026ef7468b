#pragma once
// Keeping the exam account out of text-console and remote logins: pam_access in the login and
// sshd stacks, a rule of access.conf that refuses the account everywhere they ask, and the
// record of exactly what was changed, so that an undo puts back only that. The display
// manager's stack does not ask pam_access, so the exam session still opens.

#include <QByteArray>
#include <QList>

// One line changed in a file: the line now there and what it replaced (empty: inserted).
struct LineChange
{
    QByteArray file; // relative to the system's root, e.g. etc/pam.d/login
    QByteArray line;
    QByteArray replaced;
};

// text with an active "account required pam_access.so": a commented-out one is uncommented, else
// one goes before the first account line (or "@include common-account"), else at the end. change
// is empty (line empty) when one was active already.
QByteArray withPamAccess(const QByteArray &text, LineChange &change);

// text with rule among the rules of access.conf, before the first rule there (the first match
// decides); added says whether it was missing.
QByteArray withAccessRule(const QByteArray &text, const QByteArray &rule, bool &added);

// The rule that refuses account every login that asks pam_access.
QByteArray accessRuleFor(const QByteArray &account);

// text with change taken back: its line replaced by what it replaced, or removed; found says
// whether the line was there.
QByteArray withoutChange(const QByteArray &text, const LineChange &change, bool &found);

// The record of changes as a file holds it, and back; lines of another shape are skipped.
QByteArray recordText(const QList<LineChange> &changes);
QList<LineChange> recordFrom(const QByteArray &text);

// A group or gshadow file without name among the members of group; wasMember says it was there.
QByteArray withoutGroupMember(const QByteArray &text, const QByteArray &group, const QByteArray &name, bool &wasMember);
