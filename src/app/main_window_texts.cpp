// MainWindow's words: the tool bar's and the tabs' texts in the interface language, the switch
// among the languages, and the data shown in the language chosen.

#include "main_window.h"
#include "personal_tab.h"
#include "test_tab.h"
#include "student/student_context.h"
#include "ui/action_guard.h"
#include "ui/message_box.h"

#include <QComboBox>
#include <QEvent>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBar>

namespace {

QString statusHint(bool connected)
{
    return connected ? MainWindow::tr("Статус подключения@Имя сервера: закрыто в целях безопасности@База данных: "
                                      "закрыто в целях безопасности@Имя входа: закрыто в целях безопасности")
                     : MainWindow::tr("Статус подключения@Имя сервера:@База данных:@Имя входа:");
}

} // namespace

void MainWindow::showStatusHint(bool connected)
{
    statusAction_->setText(hintText(statusHint(connected)));
    statusAction_->setToolTip(hintText(statusHint(connected)));
}

void MainWindow::addLanguageSwitch(QToolBar *bar)
{
    auto *spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    languageSwitch_ = new QComboBox(bar);
    languageSwitch_->setObjectName(QStringLiteral("languageSwitch"));
    // Each language under its own name, whatever the language now.
    for (DisplayLanguage language : kInterfaceLanguages)
        languageSwitch_->addItem(languageName(language), int(language));
    languageSwitch_->setFocusPolicy(Qt::StrongFocus);
    bar->addWidget(languageSwitch_);
    // The tool bar's buttons take no focus; the switch is reached by its own key too.
    auto *reach = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), this);
    connect(reach, &QShortcut::activated, languageSwitch_, [this] {
        languageSwitch_->setFocus(Qt::ShortcutFocusReason);
        languageSwitch_->showPopup();
    });
    connect(languageSwitch_, &QComboBox::activated, this, [this](int index) {
        runGuarded(messenger_, [&] { language_->set(DisplayLanguage(languageSwitch_->itemData(index).toInt())); });
    });
    connect(language_, &InterfaceLanguage::changed, this, [this](DisplayLanguage language) {
        languageSwitch_->setCurrentIndex(languageSwitch_->findData(int(language)));
        // Once a student is in, the data read the same language as the texts.
        if (engine_.signedIn() && tabs_.ifBuilt())
            showDataLanguage(language);
    });
}

void MainWindow::showDataLanguage(DisplayLanguage language)
{
    dataLanguage_ = language;
    const SignedInStudent &s = engine_.student();
    personalTab_->card().showLanguage(language);
    if (language != DisplayLanguage::None)
        testTab_->setSpecialityCaption(specialityLabel(s.trajectory, language));
    personalTab_->showLanguage(language);
}

void MainWindow::showPersonalTabText()
{
    if (!tabs_.ifBuilt())
        return;
    const QString fio = engine_.signedIn() ? engine_.student().student.fio_ru : QString();
    tabs_->setTabText(1, fio.isEmpty() ? tr("Личные данные") : tr("Личные данные") + QStringLiteral(" - ") + fio);
}

void MainWindow::retranslate()
{
    toolBar_->setWindowTitle(tr("Подключение"));
    const auto hint = [](QAction *a, const QString &text) {
        // The text is what screen readers say: the hint as it reads, not its "@" marks.
        a->setText(hintText(text));
        a->setToolTip(hintText(text));
    };
    hint(connectAction_, tr("Подключиться к SQL серверу"));
    hint(disconnectAction_, tr("Отключиться от SQL сервера"));
    hint(optionsAction_, tr("Настройки подключения"));
    const bool connected = engine_.state() != ExamState::Disconnected && engine_.state() != ExamState::Connecting;
    hint(statusAction_, statusHint(connected));
    hint(aboutAction_, tr("О программе"));
    if (endSessionAction_) {
        endSessionAction_->setText(tr("Завершить сеанс"));
        endSessionAction_->setToolTip(tr("Завершить экзаменационный сеанс: программа закроется"));
    }
    languageSwitch_->setToolTip(tr("Язык интерфейса (Ctrl+Shift+L)"));
    languageSwitch_->setAccessibleName(tr("Язык интерфейса"));
    if (tabs_.ifBuilt()) {
        tabs_->setTabText(0, tr("Тестовые задания"));
        showPersonalTabText();
    }
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && languageSwitch_)
        retranslate();
}
