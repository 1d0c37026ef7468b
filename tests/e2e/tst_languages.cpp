// The interface in the student's language: taken at sign-in, given back at sign-out, switched
// during a test without touching it; Qt's own texts follow; every window fits at 1024x768.

#include "road.h"

#include "log_capture.h"

#include "app/test_tab.h"
#include "assembly/discipline_chooser_dialog.h"
#include "media/media_player_window.h"
#include "session/question_list_model.h"
#include "student/personal_card.h"
#include "ui/grid_view.h"
#include "ui/message_box.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Column headings that wrap to more lines than their header is high.
QStringList cutHeadings(const QHeaderView &header)
{
    QStringList cut;
    if (header.orientation() != Qt::Horizontal || !header.model())
        return cut;
    const int margin = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int i = 0; i < header.count(); ++i) {
        const QString text = header.model()->headerData(i, Qt::Horizontal).toString();
        if (text.isEmpty() || header.isSectionHidden(i) || header.sectionSize(i) <= margin)
            continue;
        const QVariant font = header.model()->headerData(i, Qt::Horizontal, Qt::FontRole);
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : header.font());
        const QRect needed = metrics.boundingRect(QRect(0, 0, header.sectionSize(i) - margin, 1000),
                                                  Qt::AlignCenter | Qt::TextWordWrap, text);
        if (needed.height() > header.height())
            cut << header.parentWidget()->objectName() + u'=' + text;
    }
    return cut;
}

// Visible labels, buttons and column headings of window narrower than their text needs.
QStringList cutTexts(const QWidget &window)
{
    QStringList cut;
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&window))
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(w)) {
            if (!label->text().isEmpty() && !label->wordWrap() && label->width() < label->minimumSizeHint().width())
                cut << label->objectName() + u'=' + label->text();
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
            if (!button->text().isEmpty() && button->width() < button->sizeHint().width())
                cut << button->objectName() + u'=' + button->text();
        } else if (const auto *header = qobject_cast<const QHeaderView *>(w)) {
            cut << cutHeadings(*header);
        }
    }
    return cut;
}

} // namespace

class TestLanguages : public QObject
{
    Q_OBJECT

    std::unique_ptr<Road> road;
    qint64 clockMs = 0;
    MainWindow *w() { return &road->client->window; }
    QComboBox *languageSwitch() { return view::find<QComboBox>(*w(), "languageSwitch"); }
    QString finishText() { return view::find<QPushButton>(*w(), "finishButton")->text(); }
    void choose(int index) { Q_EMIT languageSwitch()->activated(index); }
    // Finishes the running test, answering the confirmation; the message the student read last.
    QString finishTest()
    {
        road->client->recorded.answers = {true};
        road->client->recorded.shown.clear();
        w()->engine().finish();
        if (!road->client->settle() || road->client->recorded.shown.isEmpty())
            return {};
        return road->client->recorded.shown.last().mid(2);
    }
    void signOut()
    {
        view::action(*w(), "disconnectAction")->trigger();
        QVERIFY(road->client->settle());
    }

private Q_SLOTS:
    void initTestCase()
    {
        road = std::make_unique<Road>(QStringLiteral(QUIZ_TOOL_PATH));
        QVERIFY(road->ready());
        road->openWindow();
        w()->engine().setClock([this] { return clockMs; });
        w()->resize(1024, 768);
        w()->show();
        QVERIFY(QTest::qWaitForWindowExposed(w()));
    }

    void signInTakesTheStudentsLanguage_data()
    {
        QTest::addColumn<QString>("iks");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("finish");
        QTest::addColumn<QString>("nameRow");
        QTest::addColumn<QString>("nameCaption");
        QTest::newRow("Russian") << "2610001"
                                 << "Иванов"
                                 << "Русский"
                                 << "Завершить тест"
                                 << "fullName_ru"
                                 << "ФИО";
        QTest::newRow("Kazakh") << "2610002"
                                << "Ахметова"
                                << "Қазақша"
                                << "Тестті аяқтау"
                                << "fullName_kz"
                                << "Аты жөні";
        QTest::newRow("English") << "2610003"
                                 << "Смирнова"
                                 << "English"
                                 << "Finish the test"
                                 << "fullName_eng"
                                 << "Name";
    }
    void signInTakesTheStudentsLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, finish);
        QFETCH(QString, nameCaption);
        QFETCH(QString, iks);
        QFETCH(QString, surname);
        road->signIn(iks, surname);
        QVERIFY(w()->engine().signedIn());
        QCOMPARE(languageSwitch()->currentText(), language);
        QCOMPARE(finishText(), finish);
        auto *card = view::find<PersonalCard>(*w(), "card");
        QFETCH(QString, nameRow);
        QVERIFY(card->isRowVisible(nameRow));
        QCOMPARE(card->caption(nameRow), nameCaption);
        signOut();
        QCOMPARE(languageSwitch()->currentText(), QStringLiteral("Русский"));
        QCOMPARE(finishText(), QStringLiteral("Завершить тест"));
    }

    void aSwitchKeepsTheTest()
    {
        const LogCapture log;
        road->signIn(QStringLiteral("2610001"), QStringLiteral("Иванов"));
        road->choose([](DisciplineChooserDialog &c) {
            QTest::mouseClick(c.runButton(Road::rowOf(c, "MAT 1201")), Qt::LeftButton);
        });
        const TestRun &test = road->client->test();
        GridView *grid = road->grid();
        // A few answers, on questions whose boxes are on their first page.
        int answered = 0;
        for (int r = 0; r < test.count() && answered < 3; ++r) {
            grid->setCurrentIndex(grid->model()->index(r, QuestionListModel::NumberColumn));
            const TestQuestion q = test.at(road->client->focusedRow());
            const std::vector<PageLink> links = road->linksOf(q.id, 1);
            if (q.kind == QuestionKind::SingleChoice && !q.key.isEmpty() && road->clickLetter(links, q.key.at(0)))
                ++answered;
        }
        QVERIFY(answered > 0);
        clockMs += 42000;
        w()->engine().tick();
        QStringList answers;
        for (int r = 0; r < test.count(); ++r)
            answers << test.at(r).answer;
        const int row = road->client->focusedRow();
        const QString page = view::find<QLabel>(*w(), "currentPageLabel")->text();
        const int elapsed = w()->engine().elapsed();

        choose(2); // English
        QCOMPARE(finishText(), QStringLiteral("Finish the test"));
        QCOMPARE(view::find<QLineEdit>(*w(), "timerField")->text(), QStringLiteral("%1 of 1800").arg(elapsed));
        QVERIFY(w()->engine().testRunning());
        QCOMPARE(road->client->focusedRow(), row);
        QCOMPARE(view::find<QLabel>(*w(), "currentPageLabel")->text(), page);
        QCOMPARE(w()->engine().elapsed(), elapsed);
        QStringList after;
        for (int r = 0; r < test.count(); ++r)
            after << road->client->test().at(r).answer;
        QCOMPARE(after, answers);
        QCOMPARE(log.containing(QStringLiteral("interface language: en")).size(), 1);
        // The tabs read English as well, and the list's headers.
        QCOMPARE(view::tabs(*w())->tabText(0), QStringLiteral("Test questions"));
        QCOMPARE(grid->model()->headerData(QuestionListModel::TopicColumn, Qt::Horizontal).toString(),
                 QStringLiteral("Topic"));
        choose(0);
        QCOMPARE(finishText(), QStringLiteral("Завершить тест"));
        QCOMPARE(view::find<QLineEdit>(*w(), "timerField")->text(), QStringLiteral("%1 из 1800").arg(elapsed));
        w()->engine().signOut();
        QVERIFY(road->client->settle());
    }

    void qtTextsFollow_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("yes");
        QTest::newRow("Russian") << 0 << "Отмена"
                                 << "&Да";
        QTest::newRow("Kazakh") << 1 << "Болдырмау"
                                << "&Иә";
        QTest::newRow("English") << 2 << "Cancel"
                                 << "&Yes";
    }
    void qtTextsFollow()
    {
        QFETCH(QString, cancel);
        QFETCH(QString, yes);
        QFETCH(int, index);
        choose(index);
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), yes);
        choose(0);
    }

    void everyWindowFits_data()
    {
        QTest::addColumn<QString>("iks");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<int>("index");
        QTest::newRow("Russian") << "2610001"
                                 << "Иванов" << 0;
        QTest::newRow("Kazakh") << "2610002"
                                << "Ахметова" << 1;
        QTest::newRow("English") << "2610003"
                                 << "Смирнова" << 2;
    }
    void everyWindowFits()
    {
        QFETCH(QString, iks);
        QFETCH(QString, surname);
        QFETCH(int, index);
        choose(index);
        QStringList cut;
        const auto look = [&](QWidget &window) {
            window.adjustSize();
            QApplication::processEvents();
            cut << cutTexts(window);
            if (window.width() > 1024 || window.height() > 768)
                cut << window.objectName() + QStringLiteral(": %1x%2").arg(window.width()).arg(window.height());
        };
        road->signIn(iks, surname, [&](QWidget &dialog) { look(dialog); });
        QCOMPARE(languageSwitch()->currentIndex(), index);
        for (int tab = 0; tab < 2; ++tab) {
            view::tabs(*w())->setCurrentIndex(tab);
            QApplication::processEvents();
            cut << cutTexts(*w());
        }
        // The Russian student's test of the switch resumes: it is finished first, so that the
        // chooser opens for another discipline.
        if (w()->engine().testRunning())
            QVERIFY(!finishTest().isEmpty());
        bool chosen = false;
        road->choose([&](DisciplineChooserDialog &c) {
            look(c);
            QTest::mouseClick(c.runButton(Road::rowOf(c, "INF 1202")), Qt::LeftButton);
            chosen = true;
        });
        QVERIFY(chosen);
        QVERIFY(w()->engine().testRunning());
        view::tabs(*w())->setCurrentIndex(0);
        QApplication::processEvents();
        cut << cutTexts(*w());
        MediaPlayerWindow player({}, nullptr, true);
        player.show();
        QApplication::processEvents();
        cut << cutTexts(player);
        player.close();
        // The summary in the box the student reads it in.
        const QString summary = finishTest();
        QVERIFY(!summary.isEmpty());
        bool boxShown = false;
        road->client->onModal<QMessageBox>([&](QMessageBox &box) {
            box.setObjectName(QStringLiteral("summary"));
            look(box);
            boxShown = true;
            box.accept();
        });
        MessageBox(road->client->setup.caption).information(summary);
        QVERIFY(boxShown);
        w()->engine().signOut();
        QVERIFY(road->client->settle());
        choose(index);
        for (const char *name : {"aboutAction", "optionsAction"}) {
            road->client->onModal<QDialog>([&](QDialog &d) {
                look(d);
                d.reject();
            });
            view::action(*w(), name)->trigger();
        }
        choose(0);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }
};

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
