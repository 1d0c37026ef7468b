#pragma once
// The road of a test through the real windows on a demo program folder, for the end-to-end
// test and the screenshots.

#include "client_fixture.h"

#include "data/sqlite_database.h"
#include "session/page_links.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

class DisciplineChooserDialog;
class TestTab;
class GridView;

// A click on a zone of the page shown, as the pointer would give it.
void clickZone(ClientFixture &client, const PageLink &link);
bool clickAnswerLetter(ClientFixture &client, const std::vector<PageLink> &links, QChar letter);

class Road : public QObject
{
    Q_OBJECT
public:
    // Makes a demo program folder with quizorium-tool; every Mathematics question is drawn, so
    // that every kind of question comes up; a stand-in viewer records what it is asked to open.
    explicit Road(const QString &tool);
    ~Road() override { client.reset(); } // before the folder the client's files are in
    bool ready() const { return ready_; }
    QString folder() const { return folder_.path(); }
    // The workstation user's journal folder of the clients on this program folder.
    QString journalFolder() const { return folder_.filePath(QStringLiteral("user-data/quizorium-student")); }
    SqliteDatabase &db() { return *db_; }
    // The stored results (kv, kp, uid_bank) of a student and discipline code.
    ResultSet storedResults(const QString &uid_stud, const char *code);

    // The main window; messages are recorded unless interactive.
    void openWindow(bool interactive = false);
    // Types IKS and surname; shown gets the dialog once the checks have passed, before "Продолжить".
    void signIn(const QString &iks, const QString &surname, const std::function<void(QWidget &)> &shown = {});
    void choose(const std::function<void(DisciplineChooserDialog &)> &act) { client->choose(act); }
    static int rowOf(const DisciplineChooserDialog &chooser, const char *code);
    std::vector<PageLink> linksOf(const QString &questionUid, int page);
    void clickLink(const PageLink &link);
    bool clickLetter(const std::vector<PageLink> &links, QChar letter);

    TestTab *tab() const;
    GridView *grid() const;

    std::unique_ptr<ClientFixture> client;

private:
    QTemporaryDir folder_;
    std::unique_ptr<SqliteDatabase> db_;
    bool ready_ = false;
};
