// Walks the road of a test on a demo folder and saves a picture of each window into the folder
// given as the argument. Run under a display (scripts/screenshots.sh uses Xvfb).

#include "road.h"

#include "app/client.h"

#include "app/personal_tab.h"
#include "app/test_tab.h"
#include "assembly/discipline_chooser_dialog.h"
#include "media/media_player_window.h"
#include "exam/exam_engine.h"
#include "session/zones.h"
#include "ui/grid_view.h"
#include "ui/message_box.h"
#include "ui/result_set_model.h"
#include "update/about_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

QString out;
QString prefix; // before each picture's name: the student's language when another student is pictured

void save(QWidget &window, const char *name)
{
    QTest::qWait(300); // let the window paint
    window.grab().save(QDir(out).filePath(prefix + QString::fromLatin1(name) + QStringLiteral(".png")));
    std::printf("%s%s.png\n", qPrintable(prefix), name);
}

// A modal window that open() shows and waits on: pictured, then closed.
void saveModal(const char *name, const std::function<void()> &open)
{
    QTimer::singleShot(400, [name] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            save(*modal, name);
            modal->close();
        }
    });
    open();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    applyClientLook(app);
    // IKS SURNAME PREFIX: a demo student of another language, the pictures named PREFIX-....
    if (argc != 2 && argc != 5) {
        std::fprintf(stderr, "usage: quizorium-screenshots FOLDER [IKS SURNAME PREFIX]\n");
        return 2;
    }
    out = QString::fromLocal8Bit(argv[1]);
    const QString iks = argc == 5 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("2610001");
    const QString surname = argc == 5 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("Иванов");
    if (argc == 5)
        prefix = QString::fromLocal8Bit(argv[4]) + u'-';
    QDir().mkpath(out);
    Road road(QStringLiteral(QUIZ_TOOL_PATH));
    if (!road.ready())
        return 1;
    road.openWindow();
    MainWindow &w = road.client->window;
    w.resize(1366, 768); // the smallest screen the client is made for, maximised
    save(w, "main-window");
    road.signIn(iks, surname, [](QWidget &dialog) { save(dialog, "sign-in"); });
    view::tabs(w)->setCurrentIndex(1);
    save(w, "personal-card");
    view::tabs(w)->setCurrentIndex(0);
    road.choose([](DisciplineChooserDialog &c) {
        save(c, "chooser");
        QTest::mouseClick(c.runButton(Road::rowOf(c, "MAT 1201")), Qt::LeftButton);
    });

    // Answer each question with its key; picture a multiple-choice page and the player.
    bool pictured = false, played = false;
    for (int r = 0; r < road.client->test().count(); ++r) {
        road.grid()->setCurrentIndex(road.grid()->model()->index(r, QuestionListModel::NumberColumn));
        const TestQuestion row = road.client->test().at(road.client->focusedRow());
        const auto links = road.linksOf(row.id, 1);
        if (isChoice(row.kind))
            for (const QChar c : row.key)
                road.clickLetter(links, c);
        if (row.kind == QuestionKind::MultipleChoice && !pictured && r > 3) {
            save(w, "question");
            pictured = true;
        }
        for (const PageLink &l : links) {
            if (!played && zoneKind(zoneName(l.target)) == ZoneKind::Media) {
                road.clickLink(l);
                QTest::qWait(1500);
                save(*view::mediaPlayer(w), "player");
                played = true;
            }
        }
    }
    road.client->recorded.answers = {true};
    w.engine().finish();
    // The result is stored on the database worker: the summary comes once it is back.
    if (!road.client->settle())
        return 1;
    // The last message of the finish is the summary.
    for (auto m = road.client->recorded.shown.crbegin(); m != road.client->recorded.shown.crend(); ++m)
        if (m->startsWith(QStringLiteral("i:"))) {
            saveModal("summary", [&] { MessageBox(road.client->setup.caption).information(m->mid(2)); });
            break;
        }
    view::tabs(w)->setCurrentIndex(1);
    PersonalTab &personal = *view::personalTab(w);
    if (view::find<ResultSetModel>(personal, "historyModel")->rowCount() > 1) {
        view::find<GridView>(personal, "historyGrid")
            ->setCurrentIndex(
                view::find<ResultSetModel>(personal, "historyModel")
                    ->index(0, view::find<ResultSetModel>(personal, "historyModel")->columnOf(u"history_alldis_ru")));
        view::find<GridView>(personal, "historyGrid")
            ->setCurrentIndex(
                view::find<ResultSetModel>(personal, "historyModel")
                    ->index(1, view::find<ResultSetModel>(personal, "historyModel")->columnOf(u"history_alldis_ru")));
    }
    save(w, "history");
    view::action(w, "disconnectAction")->trigger();
    saveModal("options", [&] { view::action(w, "optionsAction")->trigger(); });
    saveModal("about", [&] { view::action(w, "aboutAction")->trigger(); });
    return 0;
}
