#include "about_window.h"

#include "records/client_log.h"
#include "ui/action_guard.h"
#include "ui/vertical_grid.h"

#include <QEvent>
#include <QPushButton>

namespace {
const QString kProgressRow = QStringLiteral("progress");

const char *resultName(Updater::Result result)
{
    switch (result) {
    case Updater::Result::NothingNew:
        return "nothing newer";
    case Updater::Result::Unavailable:
        return "server unavailable";
    case Updater::Result::Installed:
        return "installed";
    case Updater::Result::Rejected:
        return "rejected";
    case Updater::Result::Failed:
        return "failed";
    case Updater::Result::NotConfigured:
        return "not configured";
    case Updater::Result::NotAllowed:
        return "not allowed";
    case Updater::Result::Cancelled:
        break;
    }
    return "cancelled";
}
} // namespace

QString shownVersion(const FileVersion &v)
{
    const auto ms = quint32(v.mostSignificant), ls = quint32(v.leastSignificant);
    return QStringLiteral("%1.%2.%3.%4").arg((ms >> 16) & 0xFF).arg(ms & 0xFF).arg((ls >> 16) & 0xFF).arg(ls & 0xFF);
}

AboutWindow::AboutWindow(const FileVersion &version, Messenger &messenger, UpdateSettings settings, QWidget *parent)
    : QDialog(parent), version_(version), messenger_(messenger), settings_(std::move(settings))
{
    setObjectName(QStringLiteral("aboutWindow"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setFixedSize(569, 155);
    infoGrid = new VerticalGrid(166, this);
    infoGrid->setObjectName(QStringLiteral("infoGrid"));
    infoGrid->setGeometry(9, 8, 552, 116);
    infoGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    infoGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const char *name : {"company", "moduleName", "version", "updateAddress", "progress"}) {
        infoGrid->addText(QString::fromLatin1(name), {}, CellStyle::Header);
        infoGrid->item(infoGrid->rowOf(QString::fromLatin1(name)), 0)
            ->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    infoGrid->setValue(QStringLiteral("company"), settings_.company);
    // The program's name stays as it is in every language.
    infoGrid->setValue(QStringLiteral("moduleName"), QStringLiteral("Студент Квизориум"));

    updateButton = new QPushButton(this);
    updateButton->setObjectName(QStringLiteral("updateButton"));
    updateButton->setGeometry(8, 130, 169, 25);
    // The window has no caption buttons: it closes here.
    closeButton = new QPushButton(this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setGeometry(569 - 8 - 90, 130, 90, 25);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(updateButton, &QPushButton::clicked, this, guarded([this] { installUpdate(); }));
    if (!settings_.off)
        package_ = owningPackage(settings_.programFolder, settings_.packageDatabase);
    retranslate();
    if (!offReason_.isEmpty())
        updateButton->setEnabled(false);
}

void AboutWindow::retranslate()
{
    setWindowTitle(tr("О программе"));
    const std::pair<const char *, QString> captions[] = {{"company", tr("Компания")},
                                                         {"moduleName", tr("Программа")},
                                                         {"version", tr("Версия")},
                                                         {"updateAddress", tr("Источник обновления")},
                                                         {"progress", tr("Загружено (kB)")}};
    for (const auto &[name, caption] : captions)
        infoGrid->setCaption(QString::fromLatin1(name), caption);
    updateButton->setText(tr("Установить обновление"));
    closeButton->setText(tr("Закрыть"));
    infoGrid->setValue(QStringLiteral("updateAddress"), settings_.settingsProblem.isEmpty()
                                                            ? settings_.url
                                                            : tr("обновление выключено: ") + settings_.settingsProblem);
    QString tip;
    if (settings_.off) {
        offReason_ = tr("в экзаменационном сеансе обновление выключено");
        tip = tr("В экзаменационном сеансе обновление выключено");
    } else if (!package_.isEmpty()) {
        offReason_ = tr("обновляет менеджер пакетов (пакет %1)").arg(package_);
        tip = describe(packageManagerUpdates(package_));
        tip = tip.left(1).toUpper() + tip.mid(1) + u'.';
    }
    if (!offReason_.isEmpty()) {
        infoGrid->setValue(QStringLiteral("updateAddress"), offReason_);
        updateButton->setToolTip(tip);
    }
    if (isVisible())
        showVersion();
}

void AboutWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void AboutWindow::showVersion()
{
    infoGrid->setValue(QStringLiteral("version"), tr("Версия: ") + shownVersion(version_));
}

void AboutWindow::showEvent(QShowEvent *event)
{
    showVersion();
    infoGrid->setValue(kProgressRow, tr("%1 из %2").arg(0).arg(0));
    QDialog::showEvent(event);
}

QString AboutWindow::progress() const
{
    return infoGrid->value(kProgressRow);
}

void AboutWindow::done(int result)
{
    // Accepting, rejecting and the Escape key all pass through here. cancel() may abort a transfer
    // and so reach updateFinished() before it returns, which clears running_; don't use running_
    // after this call.
    if (running_)
        running_->cancel();
    QDialog::done(result);
}

void AboutWindow::installUpdate()
{
    if (running_ || !offReason_.isEmpty())
        return;
    if (!settings_.settingsProblem.isEmpty()) {
        messenger_.error(describe({OutcomeCode::UpdateOffBySettings, {settings_.settingsProblem}}));
        return;
    }
    const auto ms = quint32(version_.mostSignificant), ls = quint32(version_.leastSignificant);
    const Version current{int(ms >> 16), int(ms & 0xFFFF), int(ls >> 16), int(ls & 0xFFFF)};
    running_ = new Updater(QUrl(settings_.url), settings_.publicKey, settings_.programFolder, current, this);
    running_->studentSignedIn = settings_.studentSignedIn;
    running_->packageDatabase = settings_.packageDatabase;
    connect(running_, &Updater::progress, this, [this](qint64 received, qint64 total) {
        infoGrid->setValue(kProgressRow, tr("%1 из %2").arg(kilobytes(received), kilobytes(total)));
    });
    connect(running_, &Updater::finished, this,
            [this](const Updater::Ending &ending) { runGuarded([&] { updateFinished(ending); }); });
    // No second update over this one meanwhile; closing the window stays possible and stops it.
    updateButton->setEnabled(false);
    qCInfo(logUpdate).noquote() << "update: looking at" << settings_.url << "for" << shownVersion(version_);
    running_->start();
}

void AboutWindow::updateFinished(const Updater::Ending &ending)
{
    running_->deleteLater();
    running_ = nullptr;
    updateButton->setEnabled(offReason_.isEmpty());
    const QString said = describe(ending.outcome);
    if (ending.result == Updater::Result::Installed || ending.result == Updater::Result::NothingNew)
        qCInfo(logUpdate).noquote() << "update:" << resultName(ending.result) << said;
    else
        qCWarning(logUpdate).noquote() << "update:" << resultName(ending.result) << said;
    switch (ending.result) {
    case Updater::Result::Cancelled:
        return;
    case Updater::Result::NotConfigured:
    case Updater::Result::NothingNew:
        messenger_.information(said);
        return;
    case Updater::Result::Unavailable:
    case Updater::Result::Rejected:
    case Updater::Result::NotAllowed:
    case Updater::Result::Failed:
        messenger_.error(said);
        return;
    case Updater::Result::Installed:
        messenger_.information(said);
        if (settings_.restart)
            settings_.restart();
        return;
    }
}
