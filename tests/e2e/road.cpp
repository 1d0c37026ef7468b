#include "road.h"

#include "app/startup.h"
#include "app/test_tab.h"
#include "assembly/discipline_chooser_dialog.h"
#include "exam/exam_engine.h"
#include "session/zones.h"
#include "student/sign_in_dialog.h"
#include "ui/grid_view.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

Road::Road(const QString &tool)
{
    QProcess demo;
    demo.start(tool, {QStringLiteral("demo"), folder_.path()});
    if (!demo.waitForFinished(60000) || demo.exitCode() != 0)
        return;
    db_ = std::make_unique<SqliteDatabase>(folder_.filePath(QStringLiteral("demo.sqlite")));
    // Only the banks of this one discipline change. The total matches its parts: 9 + 9 + 6 + 6 =
    // 30.
    db_->runText(QStringLiteral("UPDATE LocalTable_Vib SET B1 = 9, B2 = 9, B3 = 6, B4 = 6, allvop = 30 "
                                "WHERE uid_bank IN (SELECT uid_bank FROM LocalTable_BankDis B JOIN TableDis D "
                                "ON D.uid_dis = B.uid_dis WHERE D.code_dis_ru = 'MAT 1201')"));
    QFile runer(folder_.filePath(QStringLiteral("Runer")));
    if (!runer.open(QIODevice::WriteOnly))
        return;
    // The script opens nothing: it appends each of its arguments as a line to opened.txt in its
    // own folder, where a test can read what was passed.
    runer.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$(dirname \"$0\")/opened.txt\"\n");
    runer.close();
    // A newly written file is not executable, so the owner's execute bit has to be set before the
    // script can be started.
    runer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ready_ = true;
}

ResultSet Road::storedResults(const QString &uid_stud, const char *code)
{
    return db_->runText(
        QStringLiteral("SELECT R.kv, R.kp, R.uid_bank FROM LocalTable_Res R JOIN TableDis D ON D.uid_dis = R.uid_dis "
                       "WHERE D.code_dis_ru = :c AND R.uid_stud = :s"),
        {{QStringLiteral("c"), QString::fromLatin1(code)}, {QStringLiteral("s"), uid_stud}});
}

TestTab *Road::tab() const
{
    return view::testTab(client->window);
}

GridView *Road::grid() const
{
    return view::find<GridView>(*tab(), "questionGrid");
}

void Road::openWindow(bool interactive)
{
    // On a second call the new fixture is built before the assignment destroys the old one, so
    // both exist briefly on the same folder.
    client = std::make_unique<ClientFixture>(folder_.path() + u'/', buildFileVersion(), interactive);
    client->window.resize(1280, 900);
    client->window.show();
}

void Road::signIn(const QString &iks, const QString &surname, const std::function<void(QWidget &)> &shown)
{
    client->signIn({iks, surname, true, true, shown});
}

// Returns the first row whose code matches exactly, or -1 when there is none.
int Road::rowOf(const DisciplineChooserDialog &chooser, const char *code)
{
    const ResultSet &rows = chooser.disciplineModel->rows();
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.text(r, u"code_dis_ru") == QLatin1String(code))
            return r;
    return -1;
}

// The page counts from 1, so page 1 becomes index 0 for readPageLinks.
std::vector<PageLink> Road::linksOf(const QString &questionUid, int page)
{
    const ResultSet r = db_->runText(QStringLiteral("SELECT PDFStream FROM LocalTable_DocumentPart WHERE uid_vop = :u"),
                                     {{QStringLiteral("u"), questionUid}});
    return readPageLinks(r.bytes(0, u"PDFStream"), page - 1);
}

void clickZone(ClientFixture &client, const PageLink &link)
{
    const int zoom = view::find<QSpinBox>(client.window, "zoomSpin")->value();
    const QPoint p = (link.rect.center() * 2 * zoom / 150.0).toPoint();
    view::page(client.window).hoverAt(p);
    view::page(client.window).pressAt(p);
    client.settle(); // a media or document zone reads its part through the database worker
}

// Presses only the first answer zone with the letter. False means nothing was pressed, which
// answerWithKey takes as the sign to turn the page.
bool clickAnswerLetter(ClientFixture &client, const std::vector<PageLink> &links, QChar letter)
{
    for (const PageLink &l : links) {
        const QString name = zoneName(l.target);
        if (zoneKind(name) == ZoneKind::Answer && answerLetter(name) == letter) {
            clickZone(client, l);
            return true;
        }
    }
    return false;
}

void Road::clickLink(const PageLink &link)
{
    clickZone(*client, link);
}

bool Road::clickLetter(const std::vector<PageLink> &links, QChar letter)
{
    return clickAnswerLetter(*client, links, letter);
}
