#include "about_window.h"

#include "ui/action_guard.h"
#include "ui/vertical_grid.h"
#include "updater.h"

#include <QPushButton>

namespace {
const QString kProgressRow = QStringLiteral("oVG_About_Progress");
}

QString shownVersion(const TFileVersion &v)
{
    const auto ms = quint32(v.versionms), ls = quint32(v.versionls);
    return QStringLiteral("%1.%2.%3.%4").arg((ms >> 16) & 0xFF).arg(ms & 0xFF).arg((ls >> 16) & 0xFF).arg(ls & 0xFF);
}

TFormAbout_WEB::TFormAbout_WEB(const TFileVersion &version, Messenger &messenger, UpdateSettings settings,
                               QWidget *parent)
    : QDialog(parent), version_(version), messenger_(messenger), settings_(std::move(settings))
{
    setObjectName(QStringLiteral("FormAbout_WEB"));
    setWindowTitle(QStringLiteral("О программе"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setFixedSize(569, 155);
    oVG_About = new VerticalGrid(166, this);
    oVG_About->setObjectName(QStringLiteral("oVG_About"));
    oVG_About->setGeometry(9, 8, 552, 116);
    oVG_About->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    oVG_About->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const std::pair<const char *, const char *> rows[] = {{"oVG_About_Company", "Компания"},
                                                          {"oVG_About_ModuleName", "Программа"},
                                                          {"oVG_About_Version", "Версия"},
                                                          {"oVG_About_URL", "Источник обновления"},
                                                          {"oVG_About_Progress", "Загружено (kB)"}};
    for (const auto &[name, caption] : rows) {
        oVG_About->addText(QString::fromLatin1(name), QString::fromUtf8(caption), CellStyle::Header);
        oVG_About->item(oVG_About->rowOf(QString::fromLatin1(name)), 0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    oVG_About->setValue(QStringLiteral("oVG_About_Company"), settings_.company);
    oVG_About->setValue(QStringLiteral("oVG_About_ModuleName"), QStringLiteral("Студент Квизориум"));
    oVG_About->setValue(QStringLiteral("oVG_About_URL"), settings_.url);

    oSkinButtonUpdate = new QPushButton(QStringLiteral("Установить обновление"), this);
    oSkinButtonUpdate->setObjectName(QStringLiteral("oSkinButtonUpdate"));
    oSkinButtonUpdate->setGeometry(8, 130, 169, 25);
    // The window has no caption buttons: it closes here.
    closeButton = new QPushButton(QStringLiteral("Закрыть"), this);
    closeButton->setObjectName(QStringLiteral("oSkinButtonClose"));
    closeButton->setGeometry(569 - 8 - 90, 130, 90, 25);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(oSkinButtonUpdate, &QPushButton::clicked, this, guarded([this] { oSkinButtonUpdateClick(); }));
}

void TFormAbout_WEB::showEvent(QShowEvent *event)
{
    oVG_About->setValue(QStringLiteral("oVG_About_Version"), QStringLiteral("Версия: ") + shownVersion(version_));
    oVG_About->setValue(kProgressRow, QStringLiteral("0 из 0"));
    QDialog::showEvent(event);
}

QString TFormAbout_WEB::progress() const
{
    return oVG_About->value(kProgressRow);
}

void TFormAbout_WEB::oSkinButtonUpdateClick()
{
    const auto ms = quint32(version_.versionms), ls = quint32(version_.versionls);
    const Version current{int(ms >> 16), int(ms & 0xFFFF), int(ls >> 16), int(ls & 0xFFFF)};
    Updater updater(QUrl(settings_.url), settings_.publicKey, settings_.programFolder, current);
    connect(&updater, &Updater::fileProgress, this, [this](const QString &, qint64 received, qint64 total) {
        oVG_About->setValue(kProgressRow, kilobytes(received) + QStringLiteral(" из ") + kilobytes(total));
    });
    oSkinButtonUpdate->setEnabled(false);
    const Updater::Outcome outcome = updater.run();
    oSkinButtonUpdate->setEnabled(true);
    switch (outcome.result) {
    case Updater::Result::NothingNew:
        messenger_.information(QStringLiteral("Новых обновлений не найдено."));
        return;
    case Updater::Result::Rejected:
        messenger_.error(QStringLiteral("Обновление отклонено и не установлено: %1.").arg(outcome.message));
        return;
    case Updater::Result::Failed:
        messenger_.error(QStringLiteral("Обновление не установлено: %1.").arg(outcome.message));
        return;
    case Updater::Result::Installed:
        messenger_.information(QStringLiteral("Для завершения установки обновления программа будет перезапущена."));
        if (settings_.restart)
            settings_.restart();
        return;
    }
}
