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

class Road : public QObject
{
    Q_OBJECT
public:
    // Makes a demo program folder with quizorium-tool; every Mathematics question is drawn, so
    // that every kind of question comes up; a stand-in viewer records what it is asked to open.
    explicit Road(const QString &tool);
    bool ready() const { return ready_; }
    QString folder() const { return folder_.path(); }
    SqliteDatabase &db() { return *db_; }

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
