#include "interface_language.h"

#include "records/client_log.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

// The compiled translations under :/i18n (translations/CMakeLists.txt).
QString qmPath(const char *name)
{
    return QStringLiteral(":/i18n/") + QLatin1String(name) + QStringLiteral(".qm");
}

const char *code(DisplayLanguage language)
{
    switch (language) {
    case DisplayLanguage::Kz:
        return "kk";
    case DisplayLanguage::Eng:
        return "en";
    default:
        return "ru";
    }
}

} // namespace

QString languageName(DisplayLanguage language)
{
    switch (language) {
    case DisplayLanguage::Kz:
        return QStringLiteral("Қазақша");
    case DisplayLanguage::Eng:
        return QStringLiteral("English");
    default:
        return QStringLiteral("Русский");
    }
}

InterfaceLanguage::InterfaceLanguage(QObject *parent) : QObject(parent), workstation_(QLocale())
{
    // Russian is the source: only Qt's own texts need a translation.
    install({}, qmPath("qtbase_ru"));
}

InterfaceLanguage::~InterfaceLanguage()
{
    uninstall();
    QLocale::setDefault(workstation_);
}

void InterfaceLanguage::set(DisplayLanguage language)
{
    if (language == DisplayLanguage::None)
        language = DisplayLanguage::Ru;
    if (language == current_)
        return;
    uninstall();
    switch (language) {
    case DisplayLanguage::Kz:
        QLocale::setDefault(QLocale(QLocale::Kazakh, QLocale::Kazakhstan));
        install(qmPath("quizorium_kk"), qmPath("qtbase_kk"));
        break;
    case DisplayLanguage::Eng:
        // Qt's own texts are English in their source.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        install(qmPath("quizorium_en"), {});
        break;
    default:
        QLocale::setDefault(workstation_);
        install({}, qmPath("qtbase_ru"));
        break;
    }
    current_ = language;
    // The windows retranslate now, not on some later turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    qCInfo(logLanguage).noquote() << "interface language:" << code(language);
    Q_EMIT changed(language);
}

void InterfaceLanguage::install(const QString &project, const QString &qt)
{
    const auto load = [](std::unique_ptr<QTranslator> &slot, const QString &path) {
        if (path.isEmpty())
            return;
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(path)) {
            qCWarning(logLanguage).noquote() << "translation not loaded:" << path;
            return;
        }
        QCoreApplication::installTranslator(translator.get());
        slot = std::move(translator);
    };
    load(qt_, qt);
    load(project_, project);
}

void InterfaceLanguage::uninstall()
{
    for (std::unique_ptr<QTranslator> *slot : {&project_, &qt_})
        if (*slot) {
            QCoreApplication::removeTranslator(slot->get());
            slot->reset();
        }
}
